// Particle simulation: gravity mode with launch angle and speed, linear colour and size.
#include "engine/particle/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Simulates one particle system with a fixed set of random draws at birth and plain linear steps
// afterwards. update() ages, moves and removes the living particles, then turns elapsed time into
// a debt of births, which emit() pays one by one. emit() works out the rates of change for colour
// and size once, so a living particle needs no further look at its end values. All randomness
// comes from random11(), whose state reset() rewinds, so the same calls after a reset give the
// same particles.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Keeps a colour channel within 0..1 after its variance has been added.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// A zero seed becomes 1 because xorshift never leaves zero. _seed copies the corrected _state,
// which relies on _state being declared first in the class. config must not be null.
ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleConfig> config, uint32_t seed)
    : _config(std::move(config)), _state(seed ? seed : 1), _seed(_state) {
    _particles.reserve(static_cast<size_t>(_config->maxParticles));
}

void ParticleEmitter::reset() {
    _particles.clear();
    _state = _seed;
    _elapsed = 0;
    _emitDebt = 0;
    _emitting = true;
}

float ParticleEmitter::random11() {
    // xorshift32: cheap, and repeatable per emitter.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // A nonzero state stays nonzero, so this maps 1..4294967295 onto about -1..1.
    return static_cast<float>(_state) / 2147483647.5f - 1.0f;
}

void ParticleEmitter::update(double dt, Vec2 origin) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    const float step = static_cast<float>(dt);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeLeft -= step;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put, because the particle moved in has not had its step yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes first and the new value moves the particle: from rest, with gravity
        // -100 and a step of 0.1, velocity becomes -10 and the position shifts by -1.
        p.velocity += _config->gravity * step;
        p.position += p.velocity * step;
        p.color.r += p.colorDelta.r * step;
        p.color.g += p.colorDelta.g * step;
        p.color.b += p.colorDelta.b * step;
        p.color.a += p.colorDelta.a * step;
        p.size = std::max(0.0f, p.size + p.sizeDelta * step);
        ++i;
    }

    if (!_emitting) return;
    const ParticleConfig& c = *_config;
    // Emission time this step: a finite system stops owing particles at its duration.
    double emitTime = dt;
    // With a duration of 1, 0.95 elapsed and a dt of 0.1, only 0.05 seconds count towards births.
    if (!c.endless()) emitTime = std::max(0.0, std::min(dt, c.duration - _elapsed));
    _elapsed += dt;
    if (c.emissionRate > 0) {
        _emitDebt += emitTime * c.emissionRate;
        const auto room =
            static_cast<double>(c.maxParticles) - static_cast<double>(_particles.size());
        // Particles that would not fit are not owed later: a full system does not burst.
        if (_emitDebt > room + 1) _emitDebt = room + 1;
        // The fraction left over carries into the next update: 25 per second over 0.1 seconds owes
        // 2.5, so two are born and 0.5 stays owed.
        while (_emitDebt >= 1 && _particles.size() < static_cast<size_t>(c.maxParticles)) {
            emit(origin);
            _emitDebt -= 1;
        }
        if (_particles.size() >= static_cast<size_t>(c.maxParticles)) _emitDebt = 0;
    }
    // Tested after the births, so the last step still emits its share.
    if (!c.endless() && _elapsed >= c.duration) _emitting = false;
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleConfig& c = *_config;
    Particle p;
    // The floor keeps a large variance from giving a zero or negative life, by which the rates
    // below are divided.
    p.timeLeft = std::max(0.001f, c.life + c.lifeVariance * random11());
    p.position = {origin.x + c.sourceVariance.x * random11(),
                  origin.y + c.sourceVariance.y * random11()};
    const float angle = (c.angle + c.angleVariance * random11()) * kDegToRad;
    const float speed = c.speed + c.speedVariance * random11();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};

    Rgba start{clamp01(c.startColor.r + c.startColorVariance.r * random11()),
               clamp01(c.startColor.g + c.startColorVariance.g * random11()),
               clamp01(c.startColor.b + c.startColorVariance.b * random11()),
               clamp01(c.startColor.a + c.startColorVariance.a * random11())};
    Rgba end{clamp01(c.finishColor.r + c.finishColorVariance.r * random11()),
             clamp01(c.finishColor.g + c.finishColorVariance.g * random11()),
             clamp01(c.finishColor.b + c.finishColorVariance.b * random11()),
             clamp01(c.finishColor.a + c.finishColorVariance.a * random11())};
    p.color = start;
    // Change per second over this particle's own life: from 1 to 0 in 2 seconds is -0.5.
    p.colorDelta = {(end.r - start.r) / p.timeLeft, (end.g - start.g) / p.timeLeft,
                    (end.b - start.b) / p.timeLeft, (end.a - start.a) / p.timeLeft};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    // A negative finish size keeps the particle at its start size; the finish variance is then
    // ignored and no random number is drawn for it.
    const float endSize = c.finishSize < 0
                              ? startSize
                              : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / p.timeLeft;
    _particles.push_back(p);
}

}  // namespace engine
