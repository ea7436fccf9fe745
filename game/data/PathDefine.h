// The movement-path table: named lists of flight segments that enemies fly, with optional loops.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A segment's `time` when none is written: in effect for ever.
inline constexpr float PATH_TIME_FOREVER = 99999;

// A segment's `direction`: absent (the velocity is left as it was, the default), a heading in
// degrees (0 right, 90 up), or the text "lock": toward the hero where it is when the segment
// begins (left unchanged when there is no hero).
class PathDirection {
public:
    constexpr PathDirection() = default;
    constexpr PathDirection(int degrees) : _kind(Kind::Degrees), _degrees(float(degrees)) {}
    constexpr PathDirection(double degrees) : _kind(Kind::Degrees), _degrees(float(degrees)) {}
    // Only "lock" is meaningful; any other text is treated as absent.
    constexpr PathDirection(const char* text)
        : _kind(std::string_view(text) == "lock" ? Kind::Lock : Kind::Absent) {}

    constexpr bool isLock() const { return _kind == Kind::Lock; }
    constexpr bool isDegrees() const { return _kind == Kind::Degrees; }
    constexpr float degrees() const { return _degrees; }  // 0 unless isDegrees()

private:
    enum class Kind { Absent, Degrees, Lock };
    Kind _kind = Kind::Absent;
    float _degrees = 0;
};

// A segment's speed change: `aspeed` per second until the speed reaches `espeed` (both required).
struct PathEase {
    float aspeed = 0;  // units per second squared
    float espeed = 0;  // units per second
};

// One step of a movement path.
struct PathSegment {
    PathDirection direction{};       // new heading, "lock", or absent (velocity kept)
    float speed = 0;                 // units per second; required with a direction
    std::optional<float> aspeed{};   // turn rate in degrees per second, positive anticlockwise
    std::optional<PathEase> ease{};  // speed change during the segment
    float time = PATH_TIME_FOREVER;  // seconds the segment lasts
    bool ready = false;              // when the time is over, the fighter's firing switches on
    std::optional<float> delay{};    // when the time is over, stop dead and wait this long
                                     // (0 still stops for a frame); absent: fly straight on
};

// Segments `si` to `ei` (counting from 1) repeat; `time` is the number of passes through them
// in all, the first included; without `time` they repeat for ever.
struct PathLoop {
    int si = 1;
    int ei = 1;
    std::optional<int> time{};
};

struct MovePath {
    std::vector<PathSegment> path{};  // run in list order
    std::optional<PathLoop> loop{};
};

using PathTable = std::map<std::string, MovePath, std::less<>>;

namespace PathDefine {
// The path of an id, or nullptr when the table has none.
const MovePath* find(std::string_view id);
// The whole table, built on first use and never changed.
const PathTable& all();
}  // namespace PathDefine
