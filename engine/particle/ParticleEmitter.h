// The simulation of one particle system: births, motion, colour and size over life. It knows
// nothing of nodes or drawing; positions are in whatever space the caller gives the origin in.
//
// Contract:
// - update(dt, origin) first ages and moves the living particles by dt seconds (already
//   scaled by the caller) and drops the dead, then emits the particles owed for dt at
//   `origin` (plus the source variance), never more than maxParticles alive.
// - An endless system emits for ever; a finite one emits for `duration` seconds and is
//   finished once its last particle has died. stop() ends emission early; reset() starts the
//   system again from nothing.
// - The random sequence is per emitter and repeatable for a given seed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/particle/ParticleConfig.h"

namespace engine {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    Rgba color;
    Rgba colorDelta;  // per second
    float size = 0;
    float sizeDelta = 0;  // per second
    float timeLeft = 0;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(std::shared_ptr<const ParticleConfig> config, uint32_t seed = 1);

    const ParticleConfig& config() const { return *_config; }

    void update(double dt, Vec2 origin);
    void stop() { _emitting = false; }
    void reset();

    bool isEmitting() const { return _emitting; }
    bool isFinished() const { return !_emitting && _particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds of emission so far.
    double elapsed() const { return _elapsed; }

private:
    float random11();  // uniform in [-1, 1]
    void emit(Vec2 origin);

    std::shared_ptr<const ParticleConfig> _config;
    std::vector<Particle> _particles;
    uint32_t _state;
    uint32_t _seed;
    double _elapsed = 0;
    double _emitDebt = 0;
    bool _emitting = true;
};

}  // namespace engine
