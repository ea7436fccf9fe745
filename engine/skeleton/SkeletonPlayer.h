// The play head of one armature: which movement plays, where it stands, which frame events
// and completion it owes its listener. It knows nothing of nodes or drawing.
//
// Contract:
// - play() starts a movement from frame 0, replacing whatever played; the pose is that of
//   frame 0 at once. A movement played Once ends at its last frame, which it then keeps;
//   one played Looped never completes; FileDefault takes the movement's own loop flag.
// - advance(dt) moves the play head by dt seconds (already scaled by the caller). Every frame
//   event whose frame the head reaches or passes fires once per pass, in frame order; events
//   at a looping movement's wrap fire before those of the next cycle. A Once movement that
//   reaches its end fires its remaining events, then onComplete.
// - The listener may call play() or stop() on this object from inside a callback: the rest of
//   the step for the old movement is dropped. Keeping this object alive through the callback
//   is the caller's business (the armature node holds itself for the length of a step).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/skeleton/ArmatureData.h"

namespace engine {

enum class PlayMode {
    FileDefault,  // the movement's "loop" flag
    Once,
    Looped,
};

class SkeletonPlayer {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onFrameEvent(const std::string& event, const std::string& movement,
                                  int frame) = 0;
        virtual void onComplete(const std::string& movement) = 0;
    };

    explicit SkeletonPlayer(std::shared_ptr<const ArmatureData> data);

    const ArmatureData& data() const { return *_data; }
    const std::shared_ptr<const ArmatureData>& sharedData() const { return _data; }

    // False (and one log line) when the armature has no such movement; what played goes on.
    bool play(const std::string& movement, PlayMode mode = PlayMode::FileDefault);
    // Stops where it stands; no completion.
    void stop();
    // Back to no movement at all, as when made.
    void reset();

    void advance(double dt, Listener& listener);

    // The movement playing or last played (nullptr before any).
    const MovementData* movement() const { return _movement; }
    const std::string& movementName() const;
    bool isLooping() const { return _looping; }
    bool isPlaying() const { return _movement && !_done && !_stopped; }
    bool isComplete() const { return _done; }
    // Play head in frames (fractional).
    double frame() const { return _frame; }

    // The key-frame offsets of a bone at the play head (identity without a movement).
    BonePose pose(int boneIndex) const;
    // The display the movement names for a bone at the play head (pose().display alone).
    bool display(int boneIndex, int& display) const;

    // Changes with every play() and stop(); lets a caller see that a callback replaced the
    // movement.
    uint64_t generation() const { return _generation; }

private:
    std::shared_ptr<const ArmatureData> _data;
    const MovementData* _movement = nullptr;
    bool _looping = false;
    bool _done = false;
    bool _stopped = false;
    double _frame = 0;
    size_t _nextEvent = 0;
    uint64_t _generation = 0;
};

}  // namespace engine
