// The particle system node: an emitter made from a particle `.plist` file (format in
// ParticleConfig.h), drawn with a sprite frame's texture and rectangle.
//
// Contract:
// - create(file) reads the file once per run (definitions are cached by file name and
//   shared). A missing or malformed file gives one log line and a system that never emits
//   (a finite one, so it removes itself like any finished system).
// - The picture: setTextureFrame(frame) draws every particle with the frame's texture and its
//   rectangle in that texture; without one, the file's textureFileName (beside the file) is
//   used, and without that the particles are plain squares.
// - The system advances in the application's animation phase with the scaled frame time
//   while it is running (in the running scene), whether shown or hidden: hiding or moving it
//   never stops or restarts it.
// - "free" particles are born at the emitter's place in the world and stay there (a moving
//   emitter leaves a trail; moving a parent, a scene shake included, does not carry them);
//   "relative" ones live in the emitter's own space and move with it.
// - A finite system stops emitting after its duration and, once its last particle has died,
//   removes itself from its parent (with cleanup). An endless one runs until removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/particle/ParticleEmitter.h"
#include "engine/render/Frame.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(std::string_view file);
    // From a definition in hand (tests, tools); `folder` is where its texture file lies.
    static RefPtr<ParticleSystem> create(std::shared_ptr<const ParticleConfig> config,
                                         std::string folder = {});
    ~ParticleSystem() override;

    void setTextureFrame(const RefPtr<Frame>& frame) { _frame = frame; }
    Frame* textureFrame() const { return _frame.get(); }

    const ParticleEmitter& emitter() const { return _emitter; }
    size_t particleCount() const { return _emitter.particles().size(); }
    bool isFinished() const { return _emitter.isFinished(); }

    // Advances by dt seconds (the animation phase calls it; tests may too).
    void advance(double dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

    // Forgets the cached definitions (tests).
    static void clearCache();
    // Systems made after this get the same seeds as the first ones of the run (tests).
    static void restartSeeds();

private:
    ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::string folder);

    ParticleEmitter _emitter;
    std::string _folder;
    RefPtr<Frame> _frame;
    bool _triedFileTexture = false;
    uint64_t _hook = 0;
};

}  // namespace engine
