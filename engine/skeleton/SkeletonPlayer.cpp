// Play head of an armature: movement timing, frame events and completion.
#include "engine/skeleton/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Frame positions come from sums of float steps; a head within this of a frame has reached it.
constexpr double kFrameEpsilon = 1e-6;
// A huge step on a looping movement runs the events of this many cycles, then skips ahead.
constexpr int kMaxWrapsPerStep = 2;
// movementName() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoMovement;
}  // namespace

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)) {}

bool SkeletonPlayer::play(const std::string& name, PlayMode mode) {
    const MovementData* m = _data->movement(name);
    // An unknown name leaves before any state changes, so the current movement plays on.
    if (!m) {
        log("[Armature] no movement", _data->name, name);
        return false;
    }
    _movement = m;
    _looping = mode == PlayMode::Looped || (mode == PlayMode::FileDefault && m->loop);
    _done = false;
    _stopped = false;
    _frame = 0;
    _nextEvent = 0;
    // Tells an advance() that is under way, when this is called from its listener, that its
    // movement and event index are no longer current.
    ++_generation;
    return true;
}

void SkeletonPlayer::stop() {
    _stopped = true;
    ++_generation;
}

void SkeletonPlayer::reset() {
    _movement = nullptr;
    _looping = _done = _stopped = false;
    _frame = 0;
    _nextEvent = 0;
    ++_generation;
}

const std::string& SkeletonPlayer::movementName() const {
    return _movement ? _movement->name : kNoMovement;
}

void SkeletonPlayer::advance(double dt, Listener& listener) {
    // Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
    if (!isPlaying() || !(dt > 0)) return;
    const uint64_t generation = _generation;
    const MovementData& m = *_movement;
    const double end = m.frames;
    double head = _frame + dt * m.fps;
    int wraps = 0;
    for (;;) {
        const bool reachesEnd = head >= end - kFrameEpsilon;
        const double limit = reachesEnd ? end : head;
        // Set before the events run, so a listener reading the pose sees this step's position, cut
        // off at the movement's end.
        _frame = limit;
        while (_nextEvent < m.events.size() &&
               m.events[_nextEvent].frame <= limit + kFrameEpsilon) {
            // The index moves on before the call; advancing it afterwards would disturb the 0 set
            // by a play() inside the listener.
            const FrameEventData& e = m.events[_nextEvent++];
            listener.onFrameEvent(e.name, m.name, e.frame);
            if (generation != _generation) return;
        }
        if (!reachesEnd) return;
        if (!_looping) {
            // Set before the call, so a play() in the callback can clear it and stay in force.
            _done = true;
            listener.onComplete(m.name);
            return;
        }
        // A head accepted just short of the end would otherwise go slightly negative.
        head = std::max(0.0, head - end);
        // With 60 frames and a head at 330, two passes leave 210, which fmod cuts to 30.
        if (++wraps >= kMaxWrapsPerStep) head = std::fmod(head, end);
        _frame = 0;
        _nextEvent = 0;
    }
}

BonePose SkeletonPlayer::pose(int boneIndex) const {
    if (!_movement || boneIndex < 0 || static_cast<size_t>(boneIndex) >= _movement->tracks.size())
        return {};
    return sampleTrack(_movement->tracks[static_cast<size_t>(boneIndex)], _frame);
}

bool SkeletonPlayer::display(int boneIndex, int& display) const {
    if (!_movement || boneIndex < 0 || static_cast<size_t>(boneIndex) >= _movement->tracks.size())
        return false;
    return sampleDisplay(_movement->tracks[static_cast<size_t>(boneIndex)], _frame, display);
}

}  // namespace engine
