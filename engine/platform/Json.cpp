// JSON parsing and typed reads that turn every malformed input into a fallback.
#include "engine/platform/Json.h"

#include <cmath>
#include <limits>

namespace engine::json {
namespace {

// Copying, comparing and writing a value recurse once per level, so a hand-edited file
// nested a hundred thousand deep would overflow the stack long after it was parsed. Real
// tables and layouts stay far below this.
constexpr int kMaxDepth = 512;

bool tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parse(std::string_view text) {
    if (tooDeep(text)) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(std::string(key));
    return it == obj.end() ? nullptr : &*it;
}

double number(const Json& obj, std::string_view key, double fallback) {
    const Json* v = member(obj, key);
    if (!v || !v->is_number()) return fallback;
    return v->get<double>();
}

int integer(const Json& obj, std::string_view key, int fallback) {
    const Json* v = member(obj, key);
    if (!v) return fallback;
    return heldInteger<int>(*v).value_or(fallback);
}

bool boolean(const Json& obj, std::string_view key, bool fallback) {
    const Json* v = member(obj, key);
    if (!v || !v->is_boolean()) return fallback;
    return v->get<bool>();
}

std::string string(const Json& obj, std::string_view key, std::string_view fallback) {
    const Json* v = member(obj, key);
    if (!v || !v->is_string()) return std::string(fallback);
    return v->get<std::string>();
}

std::string numberOrText(const Json& value, std::string_view fallback) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole numbers written as 40006.0 still name the id "40006".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<std::int64_t>(d));
        }
        return dump(value);
    }
    return std::string(fallback);
}

}  // namespace engine::json
