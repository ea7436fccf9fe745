// JSON helpers over nlohmann::json that never throw into game code.
#pragma once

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
