// The skeletal animation node: an armature created by name from the loaded files, playing
// one movement at a time, drawing each bone's current display (a sprite frame).
//
// Contract:
// - create(name) takes the armature's data from SkeletonStore and shares it: dropping
//   the file from the cache later changes nothing for this node. An unknown name gives one
//   log line and an empty armature (no bones, no movements, draws nothing) rather than
//   nothing, so callers need no checks. Bone pictures are looked up in the frame cache when
//   the armature is made; a missing frame gets one log line and draws nothing.
// - Geometry: the armature's origin (0, 0 in bone space) sits at the node's position; the
//   anchor stays (0, 0) and the content size is the file's "size".
// - play() starts a movement at once (its first frame shows immediately) and replaces
//   whatever played; see SkeletonPlayer.h for Once / Looped / FileDefault.
// - The armature advances in the application's animation phase with the scaled frame time,
//   only while it is running (in the running scene); visibility does not matter.
// - Callbacks run from that phase: the completion callback when a movement played once ends
//   (never for a looping one), the frame-event callback when the play head reaches a frame
//   event. A callback may remove (and release) the armature or start another movement; the
//   armature lives until the callback returns, and the replaced movement's further events of
//   that step are dropped. After a movement played once completes, its last frame stays.
// - Setting a callback replaces the previous one (also from inside a callback).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {

class Armature : public Node, private SkeletonPlayer::Listener {
public:
    using CompleteCallback = std::function<void(Armature* self, const std::string& movement)>;
    using FrameEventCallback =
        std::function<void(Armature* self, const std::string& event, const std::string& movement)>;

    static RefPtr<Armature> create(std::string_view name);
    // From data in hand (tests, tools).
    static RefPtr<Armature> create(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    const std::string& armatureName() const { return _animation.data().name; }
    const ArmatureData& data() const { return _animation.data(); }

    bool play(const std::string& movement, PlayMode mode = PlayMode::FileDefault);
    void stop();
    // Back to what create() made, for reuse: no movement, no callbacks, every bone showing
    // the file's displays and visible. Node properties (place, scale, parent...) stay.
    void reset();
    const std::string& currentMovement() const { return _animation.movementName(); }
    bool isPlaying() const { return _animation.isPlaying(); }
    bool isComplete() const { return _animation.isComplete(); }
    const SkeletonPlayer& animation() const { return _animation; }

    void setCompleteCallback(CompleteCallback cb) { _onComplete = std::move(cb); }
    void setFrameEventCallback(FrameEventCallback cb) { _onFrameEvent = std::move(cb); }

    // The bone of that name, or nullptr when the armature has none. Valid while the armature
    // lives.
    Bone* bone(std::string_view name);
    const std::vector<std::unique_ptr<Bone>>& bones() const { return _bones; }

    // Advances by dt seconds (the animation phase calls it; tests may too).
    void advance(double dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    friend class Bone;

    explicit Armature(std::shared_ptr<const ArmatureData> data);
    // Display switches keyed by the movement apply at every step, so that code's own choices
    // keep the same order against them; places and opacities wait for ensurePose().
    void updateDisplays();
    void loadFileDisplays(Bone& bone);
    void ensurePose() const;
    void onFrameEvent(const std::string& event, const std::string& movement, int frame) override;
    void onComplete(const std::string& movement) override;

    SkeletonPlayer _animation;
    std::vector<std::unique_ptr<Bone>> _bones;
    CompleteCallback _onComplete;
    FrameEventCallback _onFrameEvent;
    uint64_t _hook = 0;
    // The bones' places and opacities lag behind the play head until someone needs them.
    mutable bool _poseDirty = true;
};

}  // namespace engine
