// Authoring kit for skeletal animation files: declare bones, their pictures and movements in
// code; the kit paints the pictures into the file's own sheet ("FOLDER/NAME0") and writes
// "FOLDER/NAME.ExportJson" in the engine's armature format (engine/skeleton/ArmatureData.h).
//
// Key frames are offsets from the bone's own pose (x, y and rotation added, scale multiplied,
// opacity 0..255); a key names a display only when d() is called on it.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "tools/resgen/Registry.h"

namespace resgen {

struct Key {
    int f = 0;
    double x = 0, y = 0, rot = 0, sx = 1, sy = 1, op = 255;
    int display = -2;  // -2: the key names no display

    explicit Key(int frame) : f(frame) {}
    Key& at(double px, double py) {
        x = px;
        y = py;
        return *this;
    }
    Key& r(double degrees) {
        rot = degrees;
        return *this;
    }
    Key& s(double scale) {
        sx = sy = scale;
        return *this;
    }
    Key& s(double scaleX, double scaleY) {
        sx = scaleX;
        sy = scaleY;
        return *this;
    }
    Key& a(double opacity) {
        op = opacity;
        return *this;
    }
    Key& d(int index) {
        display = index;
        return *this;
    }
};

struct BoneDef {
    std::string name, parent;
    double x = 0, y = 0, rot = 0, sx = 1, sy = 1, op = 255;
    int z = 0;
    std::vector<std::string> displays;  // frame names
    int display = 0;

    BoneDef& at(double px, double py) {
        x = px;
        y = py;
        return *this;
    }
    BoneDef& r(double degrees) {
        rot = degrees;
        return *this;
    }
    BoneDef& s(double scale) {
        sx = sy = scale;
        return *this;
    }
    BoneDef& s(double scaleX, double scaleY) {
        sx = scaleX;
        sy = scaleY;
        return *this;
    }
    BoneDef& a(double opacity) {
        op = opacity;
        return *this;
    }
    BoneDef& zOrder(int order) {
        z = order;
        return *this;
    }
    BoneDef& show(std::string frame) {
        displays.push_back(std::move(frame));
        return *this;
    }
    BoneDef& shown(int index) {
        display = index;
        return *this;
    }
};

struct MovementDef {
    std::string name;
    int frames = 1;
    bool loop = false;
    std::vector<std::pair<std::string, std::vector<Key>>> tracks;
    std::vector<std::pair<int, std::string>> events;

    MovementDef& track(const std::string& bone, std::vector<Key> keys);
    MovementDef& event(int frame, const std::string& name);
};

class ArmatureBuilder {
public:
    // `folder` without a trailing slash: "res/effect/Kill".
    ArmatureBuilder(Registry& reg, std::string name, std::string folder, double w, double h);
    // Registers the file (when not done yet).
    ~ArmatureBuilder();
    ArmatureBuilder(const ArmatureBuilder&) = delete;
    ArmatureBuilder& operator=(const ArmatureBuilder&) = delete;

    // Paints a picture into the file's sheet; answers its frame name ("NAME/part.png").
    std::string pic(const std::string& part, int w, int h, Painter paint);
    // Bones in drawing order of ties (and parents before children); references stay valid.
    BoneDef& bone(const std::string& name, const std::string& parent = "");
    MovementDef& move(const std::string& name, int frames, bool loop);
    const std::string& name() const { return _name; }

    void finish();

private:
    Registry& _reg;
    std::string _name, _folder;
    double _w, _h;
    std::deque<BoneDef> _bones;
    std::deque<MovementDef> _movements;
    bool _done = false;
};

// The armature file's text (exposed for the generator's own checks).
std::string armatureJson(const std::string& name, double w, double h,
                         const std::deque<BoneDef>& bones,
                         const std::deque<MovementDef>& movements);

}  // namespace resgen
