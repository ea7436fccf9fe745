// Reader of particle definition files (property lists through the shared plist reader).
#include "engine/particle/ParticleConfig.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Plist.h"

namespace engine {

namespace {

// Turns the text of a particle definition into a checked ParticleConfig, or into one log line and
// nullptr. parseParticleFile has the plist reader build a tree, then fill() copies the keys into
// the config through a Fields wrapper that checks kind and range. Checks stop at the first
// failure, whose wording Fields keeps in fault until parseParticleFile logs it. Absent optional
// keys leave the config's own defaults in place, so those defaults are part of the file format.
constexpr int kMaxParticles = 10000;
constexpr double kMaxValue = 1e7;

// A texture name must stay below the file's folder.
bool isSafeRelativePath(const std::string& p) {
    // Turns away an empty name, a path from the root in either slash style, and a colon anywhere,
    // which covers Windows drive letters.
    if (p.empty() || p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole parts between slashes: "fx/../a.png" splits into "fx", ".." and "a.png" and
    // fails at the second, while "a..b.png" is one part and passes. A trailing slash yields a last
    // empty part, which is accepted.
    while (start <= p.size()) {
        size_t end = p.find_first_of("/\\", start);
        if (end == std::string::npos) end = p.size();
        std::string_view part(p.data() + start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Typed access to one dictionary. It keeps only a reference, so the PlistValue must outlive it.
class Fields {
public:
    explicit Fields(const PlistValue& dict) : _dict(dict) {}
    std::string fault;

    // Reads a number key into out (left alone when absent). False on a wrong kind or range.
    bool number(const char* key, float& out, double lo = -kMaxValue, double hi = kMaxValue,
                bool required = false) {
        const PlistValue* v = _dict.get(key);
        if (!v) {
            // Absence is a fault only for a required key; otherwise the call succeeds with out
            // untouched, so the caller has to put the default there beforehand.
            if (required) fault = std::string("\"") + key + "\" is missing";
            return !required;
        }
        if (v->kind != PlistValue::Kind::Integer && v->kind != PlistValue::Kind::Real) {
            fault = std::string("\"") + key + "\" is not a number";
            return false;
        }
        // Both bounds are inclusive, so a value that must be strictly above its limit needs a
        // further test, as the lifespan gets in fill().
        if (v->number < lo || v->number > hi) {
            fault = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = static_cast<float>(v->number);
        return true;
    }

    // Reads four keys made from the prefix, such as "startColorRed". A bad channel stops the chain
    // with the earlier ones already written, which does no harm because the caller drops the whole
    // config.
    bool colour(const char* prefix, Rgba& c) {
        std::string p = prefix;
        return number((p + "Red").c_str(), c.r, 0, 1) && number((p + "Green").c_str(), c.g, 0, 1) &&
               number((p + "Blue").c_str(), c.b, 0, 1) && number((p + "Alpha").c_str(), c.a, 0, 1);
    }

    const PlistValue* find(const char* key) const { return _dict.get(key); }

private:
    const PlistValue& _dict;
};

bool fill(Fields& f, ParticleConfig& c) {
    float maxParticles = 0;
    // The chain ends at the first false, so fault describes the earliest bad key in this order.
    // Variances may not be negative, and finishParticleSize goes down to -1 because a negative
    // size means keeping the start size.
    if (!f.number("duration", c.duration, -kMaxValue, kMaxValue, true) ||
        !f.number("maxParticles", maxParticles, 1, kMaxParticles, true) ||
        !f.number("particleLifespan", c.life, 0, kMaxValue, true) ||
        !f.number("particleLifespanVariance", c.lifeVariance, 0) || !f.number("angle", c.angle) ||
        !f.number("angleVariance", c.angleVariance, 0) || !f.number("speed", c.speed) ||
        !f.number("speedVariance", c.speedVariance, 0) || !f.number("gravityx", c.gravity.x) ||
        !f.number("gravityy", c.gravity.y) ||
        !f.number("sourcePositionVariancex", c.sourceVariance.x, 0) ||
        !f.number("sourcePositionVariancey", c.sourceVariance.y, 0) ||
        !f.number("startParticleSize", c.startSize, 0) ||
        !f.number("startParticleSizeVariance", c.startSizeVariance, 0) ||
        !f.number("finishParticleSize", c.finishSize, -1) ||
        !f.number("finishParticleSizeVariance", c.finishSizeVariance, 0) ||
        !f.colour("startColor", c.startColor) ||
        !f.colour("startColorVariance", c.startColorVariance) ||
        !f.colour("finishColor", c.finishColor) ||
        !f.colour("finishColorVariance", c.finishColorVariance))
        return false;
    // The range check lets 0 through, but the default rate below divides by the lifespan. Written
    // as a negated comparison, it also refuses NaN.
    if (!(c.life > 0)) {
        f.fault = "\"particleLifespan\" is not above 0";
        return false;
    }
    // The count was read as a float: 12.0 passes, 12.5 is refused rather than cut to 12. Whole
    // numbers up to kMaxParticles are exact in a float.
    if (maxParticles != std::floor(maxParticles)) {
        f.fault = "\"maxParticles\" is not a whole number";
        return false;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    // The default has to be set before the key is read, since number() leaves it alone when the
    // key is absent. With 100 particles living 2 seconds it is 50 per second, about enough to keep
    // the system full.
    c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    if (!f.number("emissionRate", c.emissionRate, 0)) return false;

    if (const PlistValue* v = f.find("blendAdditive")) {
        // An integer is accepted as well as a plist boolean.
        if (v->kind == PlistValue::Kind::Bool || v->kind == PlistValue::Kind::Integer) {
            c.additive = v->flag();
        } else {
            f.fault = "\"blendAdditive\" is not true or false";
            return false;
        }
    }
    if (const PlistValue* v = f.find("positionType")) {
        if (v->kind == PlistValue::Kind::String && v->text == "free") {
            c.positionType = ParticlePositionType::Free;
        } else if (v->kind == PlistValue::Kind::String && v->text == "relative") {
            c.positionType = ParticlePositionType::Relative;
        } else {
            f.fault = "\"positionType\" is neither \"free\" nor \"relative\"";
            return false;
        }
    }
    if (const PlistValue* v = f.find("textureFileName")) {
        if (v->kind != PlistValue::Kind::String) {
            f.fault = "\"textureFileName\" is not a string";
            return false;
        }
        // An empty name is allowed and means no picture, so it skips the path check, which would
        // refuse it.
        if (!v->text.empty() && !isSafeRelativePath(v->text)) {
            f.fault = "\"textureFileName\" leaves the file's folder";
            return false;
        }
        c.textureFileName = v->text;
    }
    return true;
}

}  // namespace

std::shared_ptr<const ParticleConfig> parseParticleFile(std::string_view text,
                                                        std::string_view fileName) {
    std::string error;
    std::optional<PlistValue> root = parsePlist(text, &error);
    if (!root) {
        log("[Particle] malformed file", fileName, error);
        return nullptr;
    }
    if (!root->isDict()) {
        log("[Particle] malformed file", fileName, "the top level is not a dictionary");
        return nullptr;
    }
    auto config = std::make_shared<ParticleConfig>();
    // fields refers into root, which stays in scope until the function returns.
    Fields fields(*root);
    // On failure the config may be half filled; it is dropped here, so callers see a complete
    // definition or none.
    if (!fill(fields, *config)) {
        log("[Particle] malformed file", fileName, fields.fault);
        return nullptr;
    }
    return config;
}

}  // namespace engine
