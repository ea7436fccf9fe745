// JSON helpers over nlohmann::json that never throw into game code.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

namespace json {

// Parses text; nothing (no log line: the caller knows what the text was) when malformed or
// nested deeper than 512 arrays and objects.
std::optional<Json> parse(std::string_view text);
// Compact text of a value; never throws (invalid UTF-8 is replaced).
std::string dump(const Json& value);

// Any JSON number as an Int: one beyond the type's range gives its top or bottom, a fraction is
// cut toward zero; nothing for a value that is no number, or NaN.
template <typename Int>
std::optional<Int> heldInteger(const Json& v) {
    constexpr Int lo = std::numeric_limits<Int>::min();
    constexpr Int hi = std::numeric_limits<Int>::max();
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(hi) ? hi : static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i > hi ? hi : i < lo ? lo : static_cast<Int>(i);
    }
    if (!v.is_number_float()) return std::nullopt;
    // An out-of-range double would be undefined as Int; the type's top converts up to a double
    // one above it, so >= catches it.
    double d = v.get<double>();
    if (std::isnan(d)) return std::nullopt;
    if (d >= static_cast<double>(hi)) return hi;
    if (d <= static_cast<double>(lo)) return lo;
    return static_cast<Int>(d);
}

// Typed reads with a fallback, for tables and layouts that may be malformed.
double number(const Json& obj, std::string_view key, double fallback = 0);
int integer(const Json& obj, std::string_view key, int fallback = 0);
bool boolean(const Json& obj, std::string_view key, bool fallback = false);
std::string string(const Json& obj, std::string_view key, std::string_view fallback = "");
// The member if obj is an object that has it, else nullptr.
const Json* member(const Json& obj, std::string_view key);
// An id that may be a number or a text, as decimal text: 40006 and 40006.0 give "40006", a
// string is taken as it stands; anything else gives the fallback.
std::string numberOrText(const Json& value, std::string_view fallback = "");

}  // namespace json
}  // namespace engine
