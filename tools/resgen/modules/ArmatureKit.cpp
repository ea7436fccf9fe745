// Writes armature files from the kit's declarations.
#include "tools/resgen/modules/ArmatureKit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

namespace resgen {

namespace {

using ojson = nlohmann::ordered_json;

// Three decimals keep the files short and their text stable.
double tidy(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // Rounding -0.0004 gives negative zero, which would be written as -0.0; the comparison treats
    // it as equal to 0 and returns plain 0.
    return r == 0 ? 0 : r;
}

}  // namespace

// Naming the same bone twice in one movement keeps only the later keys in the file, because
// armatureJson assigns tracks by bone name.
MovementDef& MovementDef::track(const std::string& bone, std::vector<Key> keys) {
    tracks.emplace_back(bone, std::move(keys));
    return *this;
}

MovementDef& MovementDef::event(int frame, const std::string& eventName) {
    events.emplace_back(frame, eventName);
    return *this;
}

ArmatureBuilder::ArmatureBuilder(Registry& reg, std::string name, std::string folder, double w,
                                 double h)
    : _reg(reg), _name(std::move(name)), _folder(std::move(folder)), _w(w), _h(h) {}

// The registry is held by reference and used here, so it must outlive the builder.
ArmatureBuilder::~ArmatureBuilder() { finish(); }

std::string ArmatureBuilder::pic(const std::string& part, int w, int h, Painter paint) {
    std::string frame = _name + "/" + part + ".png";
    _reg.frame(_folder + "/" + _name + "0", frame, w, h, std::move(paint));
    return frame;
}

// The deque is what lets callers hold the returned reference while adding more bones; a vector
// could move its elements when it grows.
BoneDef& ArmatureBuilder::bone(const std::string& boneName, const std::string& parent) {
    _bones.emplace_back();
    _bones.back().name = boneName;
    _bones.back().parent = parent;
    return _bones.back();
}

MovementDef& ArmatureBuilder::move(const std::string& movementName, int frames, bool loop) {
    _movements.emplace_back();
    MovementDef& m = _movements.back();
    m.name = movementName;
    m.frames = frames;
    m.loop = loop;
    return m;
}

// The text is built at this moment, so bones, movements or keys changed afterwards do not reach
// the file. Later calls, including the destructor's, do nothing.
void ArmatureBuilder::finish() {
    if (_done) return;
    _done = true;
    // The callback shares ownership of the text and refers to nothing in the builder, so it still
    // works after the builder is destroyed.
    auto text = std::make_shared<std::string>(armatureJson(_name, _w, _h, _bones, _movements));
    _reg.addFile(_folder + "/" + _name + ".ExportJson", [text] { return *text; });
}

std::string armatureJson(const std::string& name, double w, double h,
                         const std::deque<BoneDef>& bones,
                         const std::deque<MovementDef>& movements) {
    ojson root;
    root["armature"] = name;
    root["size"] = {tidy(w), tidy(h)};
    // Must stay the same name that pic uses for its sheet.
    root["sheets"] = {name + "0"};
    ojson jb = ojson::array();
    for (const BoneDef& b : bones) {
        ojson o;
        o["name"] = b.name;
        if (!b.parent.empty()) o["parent"] = b.parent;
        if (b.x != 0) o["x"] = tidy(b.x);
        if (b.y != 0) o["y"] = tidy(b.y);
        if (b.rot != 0) o["rotation"] = tidy(b.rot);
        if (b.sx != 1 || b.sy != 1) o["scale"] = {tidy(b.sx), tidy(b.sy)};
        if (b.op != 255) o["opacity"] = tidy(b.op);
        if (b.z != 0) o["z"] = b.z;
        o["displays"] = b.displays;
        // Index 0 is left out as the default, while a bone without pictures gets an explicit -1.
        if (b.displays.empty() || b.display != 0) o["display"] = b.displays.empty() ? -1 : b.display;
        jb.push_back(std::move(o));
    }
    root["bones"] = std::move(jb);
    ojson jm = ojson::array();
    for (const MovementDef& m : movements) {
        ojson o;
        o["name"] = m.name;
        o["frames"] = m.frames;
        o["fps"] = 60;
        o["loop"] = m.loop;
        // Starting from an empty object makes a movement without tracks write {} instead of null.
        ojson tracks = ojson::object();
        for (const auto& [bone, keys] : m.tracks) {
            ojson list = ojson::array();
            for (const Key& k : keys) {
                ojson jk;
                jk["f"] = k.f;
                if (k.x != 0) jk["x"] = tidy(k.x);
                if (k.y != 0) jk["y"] = tidy(k.y);
                if (k.rot != 0) jk["rotation"] = tidy(k.rot);
                if (k.sx != 1 || k.sy != 1) jk["scale"] = {tidy(k.sx), tidy(k.sy)};
                // Values that overshoot are limited, so 300 is written as 255 and -10 as 0.
                if (k.op != 255) jk["opacity"] = tidy(std::fmin(255, std::fmax(0, k.op)));
                // Only -2 is skipped; -1 is a real value and is written.
                if (k.display != -2) jk["display"] = k.display;
                list.push_back(std::move(jk));
            }
            tracks[bone] = std::move(list);
        }
        o["tracks"] = std::move(tracks);
        if (!m.events.empty()) {
            ojson ev = ojson::array();
            // The JSON library turns a list of pairs that each start with a string into an object,
            // so each event becomes one with f and name.
            for (const auto& [f, e] : m.events) ev.push_back({{"f", f}, {"name", e}});
            o["events"] = std::move(ev);
        }
        jm.push_back(std::move(o));
    }
    root["movements"] = std::move(jm);
    return root.dump(1) + "\n";
}

}  // namespace resgen
