// Reader of armature files and key-frame sampling.
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Bounds that keep a hostile file from asking for absurd amounts of memory or time.
constexpr int kMaxFrames = 1'000'000;
constexpr float kMaxFps = 1000;
// Bounds each value read through number() and pair(), so rotation, scale, fps and opacity as well
// as places. It lies below 2^24, so whole numbers within it survive the narrowing to float
// exactly.
constexpr double kMaxCoordinate = 1e7;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Validating reads: each returns false after recording the first fault.
class Reader {
public:
    std::string fault;

    // Returns false so that callers can record a fault and leave in one statement. Later faults
    // don't overwrite the first.
    bool fail(std::string what) {
        if (fault.empty()) fault = std::move(what);
        return false;
    }

    bool number(const json& obj, const char* key, float& out, const std::string& where) {
        auto it = obj.find(key);
        // An absent key is no fault: `out` keeps the default it came in with. A required key
        // therefore needs its own find() first, as "f", "frames" and "size" get.
        if (it == obj.end()) return true;
        if (!it->is_number()) return fail(where + ": \"" + key + "\" is not a number");
        double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
            return fail(where + ": \"" + key + "\" is out of range");
        out = static_cast<float>(v);
        return true;
    }

    bool integer(const json& obj, const char* key, int& out, int lo, int hi,
                 const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // A number written with a fraction part, such as 30.0, is stored as floating point and is
        // refused here even though its value is whole.
        if (!it->is_number_integer()) return fail(where + ": \"" + key + "\" is not a whole number");
        // Values above the signed maximum are clamped before the cast. Otherwise
        // 18446744073709551615 would turn into -1, which is a legal display index; clamped, it
        // fails the range test below.
        long long v = it->is_number_unsigned()
                          ? static_cast<long long>(std::min<unsigned long long>(
                                it->get<unsigned long long>(),
                                static_cast<unsigned long long>(std::numeric_limits<long long>::max())))
                          : it->get<long long>();
        if (v < lo || v > hi) return fail(where + ": \"" + key + "\" is out of range");
        out = static_cast<int>(v);
        return true;
    }

    bool boolean(const json& obj, const char* key, bool& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return fail(where + ": \"" + key + "\" is not true or false");
        out = it->get<bool>();
        return true;
    }

    bool string(const json& obj, const char* key, std::string& out, bool required,
                const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(where + ": \"" + key + "\" is missing") : true;
        if (!it->is_string()) return fail(where + ": \"" + key + "\" is not a string");
        out = it->get<std::string>();
        // Only required strings must have text. An optional one may be empty, which is how
        // "parent": "" comes to mean the same as no parent.
        if (required && out.empty()) return fail(where + ": \"" + key + "\" is empty");
        return true;
    }

    // [a, b] of two numbers.
    bool pair(const json& obj, const char* key, float& a, float& b, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // The order of the tests matters: indexing a const json array past its end is undefined,
        // so the size is settled before either element is touched.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fail(where + ": \"" + key + "\" is not a pair of numbers");
        double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
            std::fabs(y) > kMaxCoordinate)
            return fail(where + ": \"" + key + "\" is out of range");
        a = static_cast<float>(x);
        b = static_cast<float>(y);
        return true;
    }

    bool opacity(const json& obj, float& out, const std::string& where) {
        if (!number(obj, "opacity", out, where)) return false;
        if (out < 0 || out > 255) return fail(where + ": \"opacity\" is outside 0..255");
        return true;
    }
};

// A sheet name must stay inside the file's folder: a plain file name.
bool isPlainName(const std::string& s) {
    // "." and ".." hold no separator and would pass the character test below, yet they name
    // folders.
    if (s.empty() || s == "." || s == "..") return false;
    // Slashes or a colon could make the name a path or a drive prefix. A JSON string can also
    // carry a NUL character, which would cut the name short wherever it is used as a C string.
    return s.find_first_of("/\\:") == std::string::npos && s.find('\0') == std::string::npos;
}

bool readBone(Reader& r, const json& jb, ArmatureData& arm, size_t index) {
    // Fault messages give the bone's position in the list until its name has been read.
    std::string where = "bone " + std::to_string(index);
    if (!jb.is_object()) return r.fail(where + " is not an object");
    BoneData b;
    if (!r.string(jb, "name", b.name, true, where)) return false;
    where = "bone \"" + b.name + "\"";
    for (const BoneData& other : arm.bones)
        if (other.name == b.name) return r.fail(where + " appears twice");
    std::string parent;
    if (!r.string(jb, "parent", parent, false, where)) return false;
    if (!parent.empty()) {
        // The search sees only bones already appended, so a bone naming itself or a later one gets
        // -1 and is refused. Hence a parent's index is always lower than its child's: cycles can't
        // arise, and a single pass in index order meets parents first.
        b.parent = arm.boneIndex(parent);
        if (b.parent < 0) return r.fail(where + ": parent \"" + parent + "\" is not an earlier bone");
    }
    if (!r.number(jb, "x", b.x, where) || !r.number(jb, "y", b.y, where) ||
        !r.number(jb, "rotation", b.rotation, where) ||
        !r.pair(jb, "scale", b.scaleX, b.scaleY, where) || !r.opacity(jb, b.opacity, where) ||
        !r.integer(jb, "z", b.z, -1'000'000, 1'000'000, where))
        return false;
    if (auto it = jb.find("displays"); it != jb.end()) {
        if (!it->is_array()) return r.fail(where + ": \"displays\" is not a list");
        for (const json& d : *it) {
            if (!d.is_string()) return r.fail(where + ": a display is not a frame name");
            b.displays.push_back(d.get<std::string>());
        }
    }
    const int count = static_cast<int>(b.displays.size());
    // Set before the read because integer() leaves it alone when the key is absent. With an empty
    // list the allowed range shrinks to -1..-1, so an explicit 0 is a fault.
    b.display = count > 0 ? 0 : -1;
    if (!r.integer(jb, "display", b.display, -1, count - 1, where)) return false;
    arm.bones.push_back(std::move(b));
    return true;
}

// Reads one key into `k`, whose defaults are the identity pose, so a key needs to list just the
// values that differ from the bone's own.
bool readKey(Reader& r, const json& jk, const BoneData& bone, int frames, BoneKeyFrame& k,
             const std::string& where) {
    if (!jk.is_object()) return r.fail(where + ": a key frame is not an object");
    if (jk.find("f") == jk.end()) return r.fail(where + ": a key frame has no \"f\"");
    // The upper bound is inclusive: a movement of 90 frames accepts a key at 90, the moment it
    // ends.
    if (!r.integer(jk, "f", k.frame, 0, frames, where) || !r.number(jk, "x", k.x, where) ||
        !r.number(jk, "y", k.y, where) || !r.number(jk, "rotation", k.rotation, where) ||
        !r.pair(jk, "scale", k.scaleX, k.scaleY, where) || !r.opacity(jk, k.opacity, where))
        return false;
    // Presence is recorded apart from the index, since a missing "display" and "display": 0 would
    // both leave 0 in k.display. The first keeps whatever picture shows; the second switches to
    // the first one.
    if (jk.find("display") != jk.end()) {
        const int count = static_cast<int>(bone.displays.size());
        if (!r.integer(jk, "display", k.display, -1, count - 1, where)) return false;
        k.hasDisplay = true;
    }
    return true;
}

bool readMovement(Reader& r, const json& jm, ArmatureData& arm, size_t index) {
    std::string where = "movement " + std::to_string(index);
    if (!jm.is_object()) return r.fail(where + " is not an object");
    MovementData m;
    if (!r.string(jm, "name", m.name, true, where)) return false;
    where = "movement \"" + m.name + "\"";
    if (arm.movement(m.name)) return r.fail(where + " appears twice");
    if (jm.find("frames") == jm.end()) return r.fail(where + ": \"frames\" is missing");
    if (!r.integer(jm, "frames", m.frames, 1, kMaxFrames, where) ||
        !r.number(jm, "fps", m.fps, where) || !r.boolean(jm, "loop", m.loop, where))
        return false;
    // number() lets zero and negatives through, but the play head moves by dt * fps and duration()
    // divides by fps, so fps must be above zero. A file without the key keeps 60 and passes.
    if (!(m.fps > 0 && m.fps <= kMaxFps)) return r.fail(where + ": \"fps\" is out of range");

    // Each bone gets a track, empty until keyed, even when the movement has no "tracks" at all.
    // The bone index can then be used directly as the track index.
    m.tracks.resize(arm.bones.size());
    if (auto it = jm.find("tracks"); it != jm.end()) {
        if (!it->is_object()) return r.fail(where + ": \"tracks\" is not an object");
        for (auto t = it->begin(); t != it->end(); ++t) {
            const std::string trackWhere = where + ", bone \"" + t.key() + "\"";
            int bi = arm.boneIndex(t.key());
            if (bi < 0) return r.fail(trackWhere + " does not exist");
            if (!t.value().is_array()) return r.fail(trackWhere + ": the track is not a list");
            auto& keys = m.tracks[static_cast<size_t>(bi)];
            for (const json& jk : t.value()) {
                BoneKeyFrame k;
                if (!readKey(r, jk, arm.bones[static_cast<size_t>(bi)], m.frames, k, trackWhere))
                    return false;
                // Equal frames are refused too. keyAfter() searches by halves and needs sorted
                // keys, and sampleTrack() divides by the gap between two neighbours, which this
                // keeps at 1 or more.
                if (!keys.empty() && k.frame <= keys.back().frame)
                    return r.fail(trackWhere + ": key frames are not in ascending order");
                keys.push_back(k);
            }
        }
        // A pass of its own, by bone index, because the loop above visits tracks in the order of
        // the JSON object's keys; filling the list there would not keep it ascending.
        for (size_t bi = 0; bi < m.tracks.size(); ++bi) {
            const auto& keys = m.tracks[bi];
            if (std::any_of(keys.begin(), keys.end(),
                            [](const BoneKeyFrame& k) { return k.hasDisplay; }))
                m.displayTracks.push_back(static_cast<int>(bi));
        }
    }
    if (auto it = jm.find("events"); it != jm.end()) {
        if (!it->is_array()) return r.fail(where + ": \"events\" is not a list");
        for (const json& je : *it) {
            if (!je.is_object()) return r.fail(where + ": an event is not an object");
            FrameEventData e;
            if (je.find("f") == je.end()) return r.fail(where + ": an event has no \"f\"");
            if (!r.integer(je, "f", e.frame, 0, m.frames, where) ||
                !r.string(je, "name", e.name, true, where))
                return false;
            m.events.push_back(std::move(e));
        }
        // The player walks the events with one forward index, so they must be in frame order
        // whatever the file's order. Events at 20, 5, 20 become 5, 20, 20, with the two at 20
        // still in file order.
        std::stable_sort(m.events.begin(), m.events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) {
                             return a.frame < b.frame;
                         });
    }
    arm.movements.push_back(std::move(m));
    return true;
}

// Fills `arm` in place and may leave it partly filled on a fault; parseArmatureFile() then drops
// it.
bool readArmature(Reader& r, const json& root, ArmatureData& arm) {
    if (!root.is_object()) return r.fail("the top level is not an object");
    const std::string where = "armature";
    if (!r.string(root, "armature", arm.name, true, where)) return false;
    if (root.find("size") == root.end()) return r.fail("\"size\" is missing");
    if (!r.pair(root, "size", arm.size.width, arm.size.height, where)) return false;
    if (arm.size.width < 0 || arm.size.height < 0) return r.fail("\"size\" is negative");

    if (auto it = root.find("sheets"); it != root.end()) {
        if (!it->is_array()) return r.fail("\"sheets\" is not a list");
        for (const json& s : *it) {
            if (!s.is_string() || !isPlainName(s.get<std::string>()))
                return r.fail("a sheet is not a plain file name");
            arm.sheets.push_back(s.get<std::string>());
        }
    }
    // Bones must be read before movements, wherever the file places them: tracks are sized by the
    // bone count, matched by bone name, and their display indexes checked against the bone's list.
    if (auto it = root.find("bones"); it != root.end()) {
        if (!it->is_array()) return r.fail("\"bones\" is not a list");
        for (size_t i = 0; i < it->size(); ++i)
            if (!readBone(r, (*it)[i], arm, i)) return false;
    }
    if (auto it = root.find("movements"); it != root.end()) {
        if (!it->is_array()) return r.fail("\"movements\" is not a list");
        for (size_t i = 0; i < it->size(); ++i)
            if (!readMovement(r, (*it)[i], arm, i)) return false;
    }
    // Starts as file order and is then sorted by z, stably so that ties keep that order. Bones
    // with z 1, 0, 1 give 1, 0, 2. The bones themselves stay put, since parents and tracks refer
    // to them by index.
    arm.drawOrder.resize(arm.bones.size());
    for (size_t i = 0; i < arm.bones.size(); ++i) arm.drawOrder[i] = static_cast<int>(i);
    std::stable_sort(arm.drawOrder.begin(), arm.drawOrder.end(), [&](int a, int b) {
        return arm.bones[static_cast<size_t>(a)].z < arm.bones[static_cast<size_t>(b)].z;
    });
    return true;
}

using Keys = std::vector<BoneKeyFrame>;

// The first key after the frame.
Keys::const_iterator keyAfter(const Keys& keys, double frame) {
    return std::upper_bound(keys.begin(), keys.end(), frame,
                            [](double f, const BoneKeyFrame& k) { return f < k.frame; });
}

// `after` must come from keyAfter() on the same, non-empty keys. With display 2 at 0, no display
// at 10 and display 0 at 20, frame 15 steps back over the key at 10 and gives 2. On false,
// `display` is left untouched.
bool displayBefore(const Keys& keys, Keys::const_iterator after, int& display) {
    // The display steps: the last key at or before the frame that names one.
    for (auto it = after; it != keys.begin();) {
        --it;
        if (it->hasDisplay) {
            display = it->display;
            return true;
        }
    }
    // Before the first key the first key holds, its display included.
    if (after == keys.begin() && keys.front().hasDisplay) {
        display = keys.front().display;
        return true;
    }
    return false;
}

}  // namespace

bool sampleDisplay(const std::vector<BoneKeyFrame>& keys, double frame, int& display) {
    if (keys.empty()) return false;
    return displayBefore(keys, keyAfter(keys, frame), display);
}

BonePose sampleTrack(const std::vector<BoneKeyFrame>& keys, double frame) {
    BonePose p;
    if (keys.empty()) return p;
    // First key after the frame; the one before it (if any) starts the segment.
    const auto after = keyAfter(keys, frame);
    p.hasDisplay = displayBefore(keys, after, p.display);
    const BoneKeyFrame* a;
    const BoneKeyFrame* b;
    float t = 0;
    // Outside the keyed range both ends are the same key and t stays 0, so the blends below return
    // that key's values unchanged.
    if (after == keys.begin()) {
        a = b = &keys.front();
    } else if (after == keys.end()) {
        a = b = &keys.back();
    } else {
        b = &*after;
        a = &*(after - 1);
        // Here a->frame <= frame < b->frame, so t is at least 0 and the divisor is positive. With
        // x 0 at frame 10 and 40 at frame 30, frame 15 gives t = 0.25 and x = 10.
        t = static_cast<float>((frame - a->frame) / (b->frame - a->frame));
    }
    p.x = lerp(a->x, b->x, t);
    p.y = lerp(a->y, b->y, t);
    // Angles blend as plain numbers, not by the shorter way round: 350 to 10 turns back through
    // 180.
    p.rotation = lerp(a->rotation, b->rotation, t);
    p.scaleX = lerp(a->scaleX, b->scaleX, t);
    p.scaleY = lerp(a->scaleY, b->scaleY, t);
    p.opacity = lerp(a->opacity, b->opacity, t);
    return p;
}

int ArmatureData::boneIndex(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

// The pointer refers into `movements`, so it holds only while that vector is neither changed nor
// destroyed.
const MovementData* ArmatureData::movement(std::string_view name) const {
    for (const MovementData& m : movements)
        if (m.name == name) return &m;
    return nullptr;
}

std::shared_ptr<const ArmatureData> parseArmatureFile(std::string_view text,
                                                      std::string_view fileName,
                                                      std::string* error) {
    auto report = [&](const std::string& fault) {
        if (error) {
            *error = fault;
        } else {
            log("[Armature] malformed file", fileName, fault);
        }
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which must be tested
    // before the root is used.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        report("not valid JSON");
        return nullptr;
    }
    // Writable only in here: the caller receives it as pointer to const, so it can be shared
    // without copying.
    auto arm = std::make_shared<ArmatureData>();
    Reader r;
    if (!readArmature(r, root, *arm)) {
        report(r.fault);
        return nullptr;
    }
    return arm;
}

}  // namespace engine
