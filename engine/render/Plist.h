// A reader of Apple property-list XML (sprite sheets, particle definitions) into plain values.
//
// Contract: parsePlist never throws; malformed text (bad XML, no <plist> root, an unknown
// element, a dictionary key without a value, nesting deeper than 64) gives nothing, and
// `error` (when given) says why. Dictionaries keep their keys in file order; a repeated key
// keeps its last value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistEntry;

struct PlistValue {
    enum class Kind { String, Integer, Real, Bool, Date, Data, Array, Dict };
    Kind kind = Kind::String;
    std::string text;   // string, date and data (as written)
    double number = 0;  // integer and real
    bool boolean = false;
    std::vector<PlistValue> array;
    std::vector<PlistEntry> dict;  // key and value, in file order

    // The member named `key` of a dictionary, or nullptr.
    const PlistValue* get(std::string_view key) const;
    bool isDict() const { return kind == Kind::Dict; }
    // A string's text, or `fallback` for any other kind.
    std::string_view str(std::string_view fallback = "") const;
    // An integer's or real's value (a string that holds a number counts), else `fallback`.
    double num(double fallback = 0) const;
    // A bool, or a number other than zero; `fallback` for anything else.
    bool flag(bool fallback = false) const;
};

struct PlistEntry {
    std::string first;  // the key
    PlistValue second;
};

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error = nullptr);

}  // namespace engine
