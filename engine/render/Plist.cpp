// Property-list XML to PlistValue, on pugixml.
#include "engine/render/Plist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>

namespace engine {
namespace {

// Turns property-list XML into a tree of PlistValue and reads typed values out of it. parsePlist
// lets pugixml parse the text, finds the first element under <plist> and hands it to convert,
// which calls itself for arrays and dicts and stops at the first error. The getters never fail: a
// value of the wrong kind gives the caller's fallback, or nullptr from get. The top value has
// depth 0, so values down to depth 64 are accepted.
constexpr int kMaxDepth = 64;

// The whole text must be one number, with blanks allowed around it: " 12 " gives 12, "12px" fails.
// On failure out is left alone.
bool parseNumber(std::string_view s, double& out) {
    std::string t(s);
    const char* b = t.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    if (!*b) return false;
    char* end = nullptr;
    double v = std::strtod(b, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; none of these may reach
    // a value.
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// On failure out may be partly filled, so the caller must discard it.
bool convert(const pugi::xml_node& node, PlistValue& out, int depth, std::string& error) {
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    const char* name = node.name();
    using K = PlistValue::Kind;
    if (!std::strcmp(name, "string")) {
        out.kind = K::String;
        out.text = node.text().get();
    } else if (!std::strcmp(name, "integer") || !std::strcmp(name, "real")) {
        out.kind = name[0] == 'i' ? K::Integer : K::Real;
        if (!parseNumber(node.text().get(), out.number)) {
            error = std::string("bad number in <") + name + ">";
            return false;
        }
    } else if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        out.kind = K::Bool;
        out.boolean = name[0] == 't';
    } else if (!std::strcmp(name, "date") || !std::strcmp(name, "data")) {
        out.kind = !std::strcmp(name, "date") ? K::Date : K::Data;
        out.text = node.text().get();
    } else if (!std::strcmp(name, "array")) {
        out.kind = K::Array;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            PlistValue v;
            if (!convert(c, v, depth + 1, error)) return false;
            out.array.push_back(std::move(v));
        }
    } else if (!std::strcmp(name, "dict")) {
        out.kind = K::Dict;
        // Maps each key to its position in out.dict, so a repeated key is found without a scan.
        std::unordered_map<std::string, size_t> index;
        pugi::xml_node c = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        for (c = nextElement(c); c; c = nextElement(c.next_sibling())) {
            if (std::strcmp(c.name(), "key") != 0) {
                error = std::string("<") + c.name() + "> where a <key> belongs";
                return false;
            }
            std::string key = c.text().get();
            // If another <key> follows instead of a value, convert rejects it as an unknown
            // element.
            pugi::xml_node v = nextElement(c.next_sibling());
            if (!v) {
                error = "key \"" + key + "\" without a value";
                return false;
            }
            PlistValue value;
            if (!convert(v, value, depth + 1, error)) return false;
            // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 ends
            // as a=3, b=2.
            auto [at, fresh] = index.emplace(key, out.dict.size());
            if (fresh)
                out.dict.push_back(PlistEntry{std::move(key), std::move(value)});
            else
                out.dict[at->second].second = std::move(value);
            // Moves on to the value, so that the loop's step lands on the next key.
            c = v;
        }
    } else {
        error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

}  // namespace

// Scans in file order. The pointer leads into this value's own dict and holds only while that dict
// is unchanged.
const PlistValue* PlistValue::get(std::string_view key) const {
    if (kind != Kind::Dict) return nullptr;
    for (auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

// The view refers to this value's text or to the caller's fallback and must not outlive either.
std::string_view PlistValue::str(std::string_view fallback) const {
    return kind == Kind::String ? std::string_view(text) : fallback;
}

// Text that spells a number counts as one, so a <string> holding 12 reads as 12.
double PlistValue::num(double fallback) const {
    if (kind == Kind::Integer || kind == Kind::Real) return number;
    double v;
    if (kind == Kind::String && parseNumber(text, v)) return v;
    return fallback;
}

// Numbers count as true unless 0, but strings are not read: a <string> holding "true" gives the
// fallback.
bool PlistValue::flag(bool fallback) const {
    if (kind == Kind::Bool) return boolean;
    if (kind == Kind::Integer || kind == Kind::Real) return number != 0;
    return fallback;
}

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
    std::string why;
    pugi::xml_document doc;
    // No entity expansion beyond XML's own: pugixml never fetches external entities.
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    std::optional<PlistValue> out;
    if (!res) {
        why = std::string("bad XML: ") + res.description();
    } else {
        pugi::xml_node root = doc.child("plist");
        // pugixml answers a missing child with an empty node that is harmless to query, so root
        // can be tested afterwards.
        pugi::xml_node top = root.first_child();
        while (top && top.type() != pugi::node_element) top = top.next_sibling();
        if (!root) {
            why = "no <plist> root";
        } else if (!top) {
            why = "empty <plist>";
        } else {
            PlistValue v;
            // Moved out only after the whole tree converted, so a caller never gets half a list.
            if (convert(top, v, 0, why)) out = std::move(v);
        }
    }
    // Written on failure only; after a success the caller's string keeps its old content.
    if (!out && error) *error = why;
    return out;
}

}  // namespace engine
