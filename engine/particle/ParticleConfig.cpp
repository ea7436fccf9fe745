// Reader of particle definition files (property-list XML through pugixml).
#include "engine/particle/ParticleConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxParticles = 10000;
constexpr double kMaxValue = 1e7;

struct PlistValue {
    enum Kind { Number, String, Boolean } kind = Number;
    double number = 0;
    std::string text;
    bool flag = false;
};

std::optional<double> parseNumber(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (!*s) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The top-level dictionary, flat; nested containers are skipped (we use none).
bool readDict(const pugi::xml_node& dict, std::map<std::string, PlistValue>& out,
              std::string& fault) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        const std::string name = key.child_value();
        if (!value || std::string_view(value.name()) == "key") {
            fault = "key \"" + name + "\" has no value";
            return false;
        }
        const std::string_view kind = value.name();
        PlistValue v;
        if (kind == "real" || kind == "integer") {
            auto n = parseNumber(value.child_value());
            if (!n) {
                fault = "key \"" + name + "\" is not a number";
                return false;
            }
            v.number = *n;
        } else if (kind == "string") {
            v.kind = PlistValue::String;
            v.text = value.child_value();
        } else if (kind == "true" || kind == "false") {
            v.kind = PlistValue::Boolean;
            v.flag = kind == "true";
        } else {
            continue;
        }
        out[name] = std::move(v);
    }
    return true;
}

// A texture name must stay below the file's folder.
bool isSafeRelativePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find_first_of("/\\", start);
        if (end == std::string::npos) end = p.size();
        std::string_view part(p.data() + start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

class Fields {
public:
    Fields(const std::map<std::string, PlistValue>& values) : _values(values) {}
    std::string fault;

    // Reads a number key into out (left alone when absent). False on a wrong kind or range.
    bool number(const char* key, float& out, double lo = -kMaxValue, double hi = kMaxValue,
                bool required = false) {
        auto it = _values.find(key);
        if (it == _values.end()) {
            if (required) fault = std::string("\"") + key + "\" is missing";
            return !required;
        }
        if (it->second.kind != PlistValue::Number) {
            fault = std::string("\"") + key + "\" is not a number";
            return false;
        }
        if (it->second.number < lo || it->second.number > hi) {
            fault = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = static_cast<float>(it->second.number);
        return true;
    }

    bool colour(const char* prefix, Color4F& c) {
        std::string p = prefix;
        return number((p + "Red").c_str(), c.r, 0, 1) && number((p + "Green").c_str(), c.g, 0, 1) &&
               number((p + "Blue").c_str(), c.b, 0, 1) && number((p + "Alpha").c_str(), c.a, 0, 1);
    }

    const PlistValue* find(const char* key) const {
        auto it = _values.find(key);
        return it == _values.end() ? nullptr : &it->second;
    }

private:
    const std::map<std::string, PlistValue>& _values;
};

bool fill(Fields& f, ParticleConfig& c) {
    float maxParticles = 0;
    if (!f.number("duration", c.duration, -kMaxValue, kMaxValue, true) ||
        !f.number("maxParticles", maxParticles, 1, kMaxParticles, true) ||
        !f.number("particleLifespan", c.life, 0, kMaxValue, true) ||
        !f.number("particleLifespanVariance", c.lifeVariance, 0) ||
        !f.number("angle", c.angle) || !f.number("angleVariance", c.angleVariance, 0) ||
        !f.number("speed", c.speed) || !f.number("speedVariance", c.speedVariance, 0) ||
        !f.number("gravityx", c.gravity.x) || !f.number("gravityy", c.gravity.y) ||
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
    if (!(c.life > 0)) {
        f.fault = "\"particleLifespan\" is not above 0";
        return false;
    }
    if (maxParticles != std::floor(maxParticles)) {
        f.fault = "\"maxParticles\" is not a whole number";
        return false;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    if (!f.number("emissionRate", c.emissionRate, 0)) return false;

    if (const PlistValue* v = f.find("blendAdditive")) {
        if (v->kind == PlistValue::Boolean) {
            c.additive = v->flag;
        } else if (v->kind == PlistValue::Number) {
            c.additive = v->number != 0;
        } else {
            f.fault = "\"blendAdditive\" is not true or false";
            return false;
        }
    }
    if (const PlistValue* v = f.find("positionType")) {
        if (v->kind == PlistValue::String && v->text == "free") {
            c.positionType = ParticlePositionType::Free;
        } else if (v->kind == PlistValue::String && v->text == "relative") {
            c.positionType = ParticlePositionType::Relative;
        } else {
            f.fault = "\"positionType\" is neither \"free\" nor \"relative\"";
            return false;
        }
    }
    if (const PlistValue* v = f.find("textureFileName")) {
        if (v->kind != PlistValue::String) {
            f.fault = "\"textureFileName\" is not a string";
            return false;
        }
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
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        log("[Particle] malformed file", fileName, parsed.description());
        return nullptr;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        log("[Particle] malformed file", fileName, "no <plist><dict>");
        return nullptr;
    }
    std::map<std::string, PlistValue> values;
    std::string fault;
    if (!readDict(dict, values, fault)) {
        log("[Particle] malformed file", fileName, fault);
        return nullptr;
    }
    auto config = std::make_shared<ParticleConfig>();
    Fields fields(values);
    if (!fill(fields, *config)) {
        log("[Particle] malformed file", fileName, fields.fault);
        return nullptr;
    }
    return config;
}

}  // namespace engine
