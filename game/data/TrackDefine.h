// The bullet-track table: named firing patterns that fighters compile and fire, with the
// records that describe their bullets and beams.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Shoot-position name → the track ids installed at that position, in order. Used by the level
// scripts' enemy entries and by the hero models' per-level track lists.
using ShootTracks = std::map<std::string, std::vector<std::string>, std::less<>>;

// One break of a splitting bullet. Every stage's `time` counts from the init of the bullet that
// carries it; children of the last stage no longer split.
struct SplitStage {
    std::optional<std::string> image{};  // frame of the children; absent: the parent's own image
    float time = 0;                      // seconds until the carrier breaks (required)
    int line = 1;                        // children per break (required)
    float angle = 0;                     // degrees between neighbouring children (required)
    std::optional<float> speed{};        // children's speed; absent: the parent's current speed
    float rotate = 0;                    // children's spin in degrees per second, when > 0
    bool lock = false;                   // the child fan is centred on a target
};

// A bullet that turns at `aspeed` until its heading passes `eangle`, then homes in once.
struct BulletFollow {
    float aspeed = 0;  // degrees per second, positive anticlockwise
    float eangle = 0;  // degrees, compared with the heading as it has accumulated
};

// A bullet whose speed changes by `aspeed` until it reaches `espeed`.
struct BulletEase {
    float aspeed = 0;  // units per second squared
    float espeed = 0;  // units per second
};

// A trail that follows a bullet; only entries of type "particle" make anything.
struct BulletEffect {
    std::string type = "particle";  // "particle" (others, such as "frame", are ignored)
    std::string image{};            // sprite frame the emitter takes its texture from
    std::string plist{};            // particle file
};

// What every bullet (or the beam) of a track entry looks like and does. The table's records are
// shared read-only by every fighter; per-shot values (heading, damage, owner) travel beside them.
struct BulletSpec {
    std::optional<std::string> image{};    // bullet frame / beam tile frame; absent: default frame
    std::optional<float> speed;            // bullet: units per second (required); beam: tile
                                           // scroll speed, absent: 1000
    float rotate = 0;                      // bullet spin in degrees per second, when > 0
    bool lock = false;                     // the volley turns to face a target when fired
    bool pass = false;                     // the bullet pierces: a hit does not remove it
    std::vector<SplitStage> split{};       // break stages in order; empty: the bullet never splits
    std::optional<BulletFollow> follow{};  // turn, then home in once
    std::optional<BulletEase> ease{};      // speed change
    std::vector<BulletEffect> effect{};    // particle trails
    std::optional<std::string> head{};     // beam only: frame of its head and tail (required)
    std::optional<float> dtime{};          // beam only: seconds between damage ticks, absent: 0.5
};

// A track entry's `direction`: a heading in degrees (0 right, 90 up; the default 0), or the text
// "laser", which makes the entry a beam entry. Any other text makes an entry that is skipped.
class TrackDirection {
public:
    constexpr TrackDirection() = default;
    constexpr TrackDirection(int degrees) : _degrees(static_cast<float>(degrees)) {}
    constexpr TrackDirection(double degrees) : _degrees(static_cast<float>(degrees)) {}
    constexpr TrackDirection(const char* text)
        : _kind(std::string_view(text) == "laser" ? Kind::Laser : Kind::Other) {}

    constexpr bool isLaser() const { return _kind == Kind::Laser; }
    // Text other than "laser": compiling skips the entry.
    constexpr bool isIgnored() const { return _kind == Kind::Other; }
    // The heading as written (not yet reduced to [0, 360)); 0 for a text direction.
    constexpr float degrees() const { return _degrees; }

private:
    enum class Kind { Bullet, Laser, Other };
    Kind _kind = Kind::Bullet;
    float _degrees = 0;
};

// One entry of a bullet track: a bullet entry fires volleys on the track's cycle, a beam entry
// (direction "laser") makes `line` beams. Beam entries read only x, y, line, space, time,
// edelay and bullet.
struct TrackEntry {
    float x = 0;                 // volley origin offset from the shoot position, before scale
    float y = 0;                 //
    TrackDirection direction{};  // heading of the volley's centre line, or "laser"
    int line = 1;                // bullets per volley / beams per entry
    float space = 0;             // vertical distance between neighbouring start points
    float angle = 0;             // degrees between neighbouring bullets' headings
    int count = 1;               // volleys per cycle; 0: volleys for ever, no pause
    float time = 1;              // seconds before each volley / beam: seconds of shine per burst
    float edelay = 0;            // pause after this entry's volleys / beam: dark seconds per burst
    std::optional<std::string> animation{};  // movement an enemy plays at each volley instead of
                                             // its resource's `shoot`
    BulletSpec bullet;                       // every bullet's (or the beam's) description
};

// A firing pattern: entries used in list order, sharing one cycle.
using BulletTrack = std::vector<TrackEntry>;
using TrackTable = std::map<std::string, BulletTrack, std::less<>>;

namespace TrackDefine {
// The track of an id, or nullptr when the table has none (callers log and skip it).
const BulletTrack* find(std::string_view id);
// The whole table, built on first use and never changed.
const TrackTable& all();
}  // namespace TrackDefine
