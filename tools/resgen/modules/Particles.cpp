// Particle definition files: the violent-mode burst "res/effect/violent/cle_2_0.plist" (with
// its picture beside it) and the bullet trails under "res/effect/trail/" (drawn with the
// track's particle frame). Format: engine/particle/ParticleConfig.h.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

// Channels are fractions of one and are written to the file unclamped. The same type also holds
// the start variance, where a channel is a spread around the start colour.
struct Colour {
    double r, g, b, a;
};

// Filled by position in registerParticles, so the field order matters: swapping two neighbouring
// doubles still compiles and quietly moves their values to other keys.
struct Emitter {
    double duration;  // -1 endless
    int maxParticles;
    // Rate times life is the average number of particles alive, which has to fit under
    // maxParticles: "missile_smoke" gives 60 * 0.6 = 36 against 40.
    double rate, life, lifeVar;
    double angle, angleVar, speed, speedVar;
    double gravityX, gravityY;
    double spreadX, spreadY;
    double startSize, startSizeVar, endSize;
    Colour start, startVar, end;
    bool additive;
    const char* positionType;
    const char* texture;  // beside the file; nullptr for none
};

// Four significant digits keep the text short: 0.35 gives "0.35" and 460 gives "460". Values
// closer to zero than 1e-9 become 0, so neither "-0" nor a rounding remnant such as "1e-17" is
// written.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return buf;
}

// Strings go in without XML escaping, so positionType and texture must hold no markup characters,
// and positionType must not be null.
std::string plistText(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* key, double v) {
        s += "    <key>" + std::string(key) + "</key><real>" + number(v) + "</real>\n";
    };
    // The prefix "startColor" yields startColorRed, startColorGreen, startColorBlue and
    // startColorAlpha. The pointer from c_str() belongs to a temporary that lives until the call
    // to real returns.
    auto colour = [&](const std::string& prefix, const Colour& c) {
        real((prefix + "Red").c_str(), c.r);
        real((prefix + "Green").c_str(), c.g);
        real((prefix + "Blue").c_str(), c.b);
        real((prefix + "Alpha").c_str(), c.a);
    };
    real("duration", e.duration);
    s += "    <key>maxParticles</key><integer>" + std::to_string(e.maxParticles) + "</integer>\n";
    real("emissionRate", e.rate);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("sourcePositionVariancex", e.spreadX);
    real("sourcePositionVariancey", e.spreadY);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.endSize);
    colour("startColor", e.start);
    colour("startColorVariance", e.startVar);
    colour("finishColor", e.end);
    s += std::string("    <key>blendAdditive</key>") + (e.additive ? "<true/>" : "<false/>") + "\n";
    s += "    <key>positionType</key><string>" + std::string(e.positionType) + "</string>\n";
    // With no texture the key is left out altogether instead of being written empty; the trails
    // rely on this because their picture comes from the track.
    if (e.texture)
        s += "    <key>textureFileName</key><string>" + std::string(e.texture) + "</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

void addEmitter(Registry& reg, const std::string& path, const Emitter& e) {
    const std::string text = plistText(e);
    // The text is captured by value because the local string is gone by the time the registry may
    // call the function.
    reg.addFile(path, [text] { return text; });
}

// A round soft dot, white so that the particle colours tint it.
void dotPic(Canvas& c) {
    cairo_t* cr = c.cr();
    // The radius comes from the width alone, so the picture has to be square for the dot to fit:
    // 32 by 32 gives a radius of 16.
    const double r = c.w() / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, r, r, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so the one from the create call must be
    // released here.
    cairo_pattern_destroy(p);
}

void registerParticles(Registry& reg) {
    // Violent mode: one burst of cyan sparks flung out from the screen's centre.
    reg.image("res/effect/violent/cle_2_0.png", 32, 32, dotPic);
    // The burst emits 600 * 0.35 = 210 particles, just under its limit of 220. An angle of 0 with
    // a variance of 180 degrees covers the full circle.
    addEmitter(reg, "res/effect/violent/cle_2_0.plist",
               {0.35, 220, 600, 0.9, 0.3, 0, 180, 460, 180, 0, -60, 30, 30, 34, 12, 4,
                {0.55, 0.95, 1, 1}, {0.2, 0.05, 0, 0}, {0.1, 0.4, 1, 0}, true, "free", "cle_2_0.png"});

    // Bullet trails: endless, free (they stay behind a moving bullet), no picture of their
    // own: the bullet's track names the frame (for example "particle_glow.png").
    const std::map<std::string, Emitter> trails = {
        {"hero_glow", {-1, 24, 80, 0.22, 0.05, 180, 10, 30, 10, 0, 0, 1, 2, 14, 3, 2,
                       {0.4, 0.95, 1, 0.85}, {0, 0.05, 0, 0.1}, {0.1, 0.6, 1, 0}, true, "free", nullptr}},
        {"enemy_fire", {-1, 24, 70, 0.25, 0.05, 0, 10, 30, 10, 0, 0, 1, 2, 16, 4, 3,
                        {1, 0.7, 0.25, 0.9}, {0, 0.1, 0.1, 0.1}, {1, 0.2, 0.1, 0}, true, "free", nullptr}},
        {"boss_plasma", {-1, 30, 90, 0.3, 0.08, 0, 20, 20, 10, 0, 0, 2, 2, 20, 5, 4,
                         {1, 0.35, 0.7, 0.9}, {0, 0.1, 0.1, 0.1}, {0.5, 0.1, 1, 0}, true, "free", nullptr}},
        {"missile_smoke", {-1, 40, 60, 0.6, 0.15, 180, 15, 20, 10, 0, 30, 2, 2, 10, 3, 26,
                           {0.85, 0.85, 0.9, 0.55}, {0.05, 0.05, 0.05, 0.1}, {0.4, 0.42, 0.5, 0}, false, "free",
                           nullptr}},
        {"spark", {-1, 20, 60, 0.3, 0.1, 180, 40, 80, 30, 0, -40, 1, 1, 8, 3, 1,
                   {1, 1, 0.7, 1}, {0, 0, 0.2, 0}, {1, 0.6, 0.2, 0}, true, "free", nullptr}},
    };
    // The map key becomes the file name, so "spark" is written to res/effect/trail/spark.plist.
    // Keys are unique: a second entry with the same name would be dropped without an error.
    for (const auto& [name, e] : trails) addEmitter(reg, "res/effect/trail/" + name + ".plist", e);
}

RESGEN_MODULE("particles", registerParticles);

}  // namespace
}  // namespace resgen
