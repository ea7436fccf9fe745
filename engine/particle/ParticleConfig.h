// Particle system definitions and the reader of our particle `.plist` files.
//
// File format: an Apple property list whose top-level <dict> holds these keys (numbers as
// <real> or <integer>):
//
//   duration                  seconds of emission; -1 (any negative) = endless      (required)
//   maxParticles              most particles alive at once, 1..10000                (required)
//   particleLifespan          seconds a particle lives, > 0                         (required)
//   particleLifespanVariance  ± seconds                                             (0)
//   emissionRate              particles per second        (maxParticles / particleLifespan)
//   angle, angleVariance      direction of launch in degrees, 0 right, anticlockwise (0, 0)
//   speed, speedVariance      launch speed in units per second                      (0, 0)
//   gravityx, gravityy        acceleration in units per second²                     (0, 0)
//   sourcePositionVariancex, sourcePositionVariancey   ± spread of the birth place  (0, 0)
//   startParticleSize, startParticleSizeVariance       side of a particle in units  (16, 0)
//   finishParticleSize, finishParticleSizeVariance     -1 = the start size          (-1, 0)
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha      0..1 (1, 0)
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha    0..1 (1, 0)
//   blendAdditive             <true/> for additive blending                         (false)
//   positionType              "free": particles stay where they were born (a moving emitter
//                             leaves a trail); "relative": they move with the emitter ("free")
//   textureFileName           picture beside the file, used when no sprite frame is given
//
// Unknown keys are ignored. Reading never throws: a malformed file gives one log line naming
// the file and the fault, and no definition.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

enum class ParticlePositionType { Free, Relative };

struct ParticleConfig {
    float duration = -1;
    int maxParticles = 1;
    float emissionRate = 0;
    float life = 1, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 sourceVariance;
    float startSize = 16, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;
    Rgba startColor, startColorVariance{0, 0, 0, 0};
    Rgba finishColor, finishColorVariance{0, 0, 0, 0};
    bool additive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;
    // As written in the file (relative to its folder); empty when none.
    std::string textureFileName;

    bool endless() const { return duration < 0; }
};

// Reads one particle file's text. `fileName` only names the file in the log line.
// nullptr (and one log line) when the text is not a valid particle definition.
std::shared_ptr<const ParticleConfig> parseParticleFile(std::string_view text,
                                                        std::string_view fileName);

}  // namespace engine
