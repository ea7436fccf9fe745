// Parser of layout files into description trees; every check of the file format lives here.
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/ui/LayoutReader.h"

namespace engine {

// Checks a layout file and fills a LayoutDesc in one recursive walk. The small readers of Parser
// take a JSON value, the path that leads to it and an output; they return false once fail() has
// stored a message, and callers stop at the first false, so one fault unwinds the whole walk.
// widget() settles the type first, then reads the properties of that type, the shared ones and the
// children, which come back to widget(). parseLayout() starts the walk and, on failure, logs the
// message and drops the partly filled tree.
const char* widgetTypeName(WidgetType type) {
    switch (type) {
        case WidgetType::Panel:
            return "Panel";
        case WidgetType::Image:
            return "Image";
        case WidgetType::Button:
            return "Button";
        case WidgetType::Text:
            return "Text";
        case WidgetType::DigitText:
            return "DigitText";
        case WidgetType::ProgressBar:
            return "ProgressBar";
        case WidgetType::ListView:
            return "ListView";
        case WidgetType::PageView:
            return "PageView";
        case WidgetType::CheckBox:
            return "CheckBox";
    }
    // Reached only by a value outside the enum. widgetType() compares file text with the names
    // above, so each must match the spelling used in layout files.
    return "?";
}

namespace {

// Limits positions, margins, sizes and wrap widths, and rotation too, because common() reads it
// through the same coord() helper.
constexpr double kMaxCoord = 100000;

using json::member;
constexpr double kMaxScale = 1000;

// Walks one file; the first fault found is kept in `error` and ends the walk.
class Parser {
public:
    // Empty until something fails. parseLayout() reads it after layout() has returned false.
    std::string error;

    // Returns false in every case, so a reader can report and leave with a single return
    // statement. A message already stored is kept, which leaves the first fault as the one that
    // gets logged.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // Extends the path by one key. Array readers append the index themselves, so the second margin
    // of the root's placing is reported as root.place.margin[1].
    static std::string at(const std::string& where, std::string_view key) {
        return where + "." + std::string(key);
    }

    // Both limits are inclusive, and whole numbers are accepted as well as fractions. The output
    // is written only on success, so a default in it survives a failed read.
    bool number(const Json& v, const std::string& where, double lo, double hi, float& out) {
        if (!v.is_number()) return fail(where, "expected a number");
        double d = v.get<double>();
        // The finite test is needed beside the comparisons: for NaN both d < lo and d > hi are
        // false. The check is made on the double, before it is narrowed to float.
        if (!std::isfinite(d) || d < lo || d > hi) {
            return fail(where, "out of range [" + logText(lo) + ", " + logText(hi) + "]");
        }
        out = static_cast<float>(d);
        return true;
    }

    // Both limits are inclusive. hi must not be negative, because the unsigned branch casts it to
    // uint64_t, where a negative limit would become a huge one.
    bool integer(const Json& v, const std::string& where, long lo, long hi, long& out) {
        // Unsigned values are compared as uint64_t, since one above the int64_t range would not
        // survive being read as signed.
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            // The lo > 0 guard keeps a negative lower limit out of the cast. With lo = -1000000
            // and u = 5, the cast limit would be enormous and 5 would be refused; with the guard
            // it passes.
            if (u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo))) {
                return fail(where, "out of range");
            }
            out = static_cast<long>(u);
            return true;
        }
        // A number written as 3.0 is held as floating point, so it is refused here although its
        // value is whole.
        if (!v.is_number_integer()) return fail(where, "expected an integer");
        int64_t i = v.get<int64_t>();
        if (i < lo || i > hi) return fail(where, "out of range");
        out = static_cast<long>(i);
        return true;
    }

    // Only true and false are accepted; 0, 1 and strings are faults.
    bool boolean(const Json& v, const std::string& where, bool& out) {
        if (!v.is_boolean()) return fail(where, "expected true or false");
        out = v.get<bool>();
        return true;
    }

    bool string(const Json& v, const std::string& where, std::string& out) {
        if (!v.is_string()) return fail(where, "expected a string");
        out = v.get<std::string>();
        return true;
    }

    // Both numbers share one range. The second is read only if the first was good, so a may
    // already be changed when this returns false.
    bool pair(const Json& v, const std::string& where, double lo, double hi, float& a, float& b) {
        if (!v.is_array() || v.size() != 2) return fail(where, "expected [a, b]");
        return number(v[0], where + "[0]", lo, hi, a) && number(v[1], where + "[1]", lo, hi, b);
    }

    bool color(const Json& v, const std::string& where, Rgb8& out) {
        if (!v.is_array() || v.size() != 3) return fail(where, "expected [r, g, b]");
        // Collected here first so that out changes only when all three components are good. An
        // element is read only after integer() has returned true and so has set it.
        long c[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!integer(v[i], where + "[" + std::to_string(i) + "]", 0, 255, c[i])) return false;
        }
        out = Rgb8{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                   static_cast<uint8_t>(c[2])};
        return true;
    }

    // Goes through a long because that is what integer() writes; the 0 to 255 range makes the cast
    // lossless.
    bool byte(const Json& v, const std::string& where, uint8_t& out) {
        long i = 0;
        if (!integer(v, where, 0, 255, i)) return false;
        out = static_cast<uint8_t>(i);
        return true;
    }

    // One of the named strings, each standing for a value.
    template <typename T>
    bool choice(const Json& v, const std::string& where,
                std::initializer_list<std::pair<const char*, T>> options, T& out) {
        // The match is exact, so letter case counts. T is whatever the table pairs with the words:
        // an enum for most callers, bool for the direction of a list.
        std::string s;
        if (!string(v, where, s)) return false;
        std::string expected;
        size_t n = 0;
        for (const auto& [name, value] : options) {
            if (s == name) {
                out = value;
                return true;
            }
            // Joins the names for the error message. With three options, n = 1 adds a comma and n
            // = 2 adds the word or, because 2 + 1 equals the size, giving "start", "center" or
            // "end".
            if (n > 0) expected += n + 1 == options.size() ? " or " : ", ";
            expected += "\"" + std::string(name) + "\"";
            ++n;
        }
        return fail(where, "expected " + expected);
    }

    // Shared by the placing of a child and the items of a list. text() has its own table, as it
    // uses left and right for the same enum values.
    bool align(const Json& v, const std::string& where, LayoutAlign& out) {
        return choice(v, where,
                      {{"start", LayoutAlign::Start},
                       {"center", LayoutAlign::Center},
                       {"end", LayoutAlign::End}},
                      out);
    }

    // An empty name is refused in both forms. The source is set only after the name has been
    // accepted.
    bool picture(const Json& v, const std::string& where, PictureRef& out) {
        if (v.is_string()) {
            out.name = v.get<std::string>();
            if (out.name.empty()) return fail(where, "empty frame name");
            out.source = PictureRef::Source::Frame;
            return true;
        }
        // member() is called only when v is an object. Any other value, and an object without the
        // key, ends up as null and gets the same message.
        const Json* file = v.is_object() ? member(v, "file") : nullptr;
        if (!file) return fail(where, "expected a frame name or {\"file\": path}");
        if (!string(*file, at(where, "file"), out.name)) return false;
        if (out.name.empty()) return fail(at(where, "file"), "empty file name");
        out.source = PictureRef::Source::File;
        return true;
    }

    // Reads an optional member with `read(value, where)`.
    template <typename F>
    bool opt(const Json& obj, const std::string& where, std::string_view key, F&& read) {
        // An absent key counts as success and read is not called, so the field keeps the default
        // of its description. A present key must be valid: a bad value fails and does not fall
        // back to the default.
        const Json* v = member(obj, key);
        return !v || read(*v, at(where, key));
    }

    bool place(const Json& v, const std::string& where, PlaceDesc& out) {
        if (!v.is_object()) return fail(where, "expected an object");
        return opt(v, where, "margin",
                   [&](const Json& m, const std::string& w) {
                       if (m.is_number()) {
                           float all = 0;
                           if (!number(m, w, -kMaxCoord, kMaxCoord, all)) return false;
                           // One number stands for all four sides: 8 gives left, top, right and
                           // bottom 8 each.
                           out.left = out.top = out.right = out.bottom = all;
                           return true;
                       }
                       if (!m.is_array() || m.size() != 4) {
                           return fail(w, "expected a number or [left, top, right, bottom]");
                       }
                       // The order of these pointers ties array positions to sides: [1, 2, 3, 4]
                       // gives left 1, top 2, right 3, bottom 4. Negative margins are within the
                       // range.
                       float* sides[4] = {&out.left, &out.top, &out.right, &out.bottom};
                       for (size_t i = 0; i < 4; ++i) {
                           if (!number(m[i], w + "[" + std::to_string(i) + "]", -kMaxCoord,
                                       kMaxCoord, *sides[i]))
                               return false;
                       }
                       return true;
                   }) &&
               opt(v, where, "align",
                   [&](const Json& a, const std::string& w) { return align(a, w, out.align); });
    }

    // Reads the background, the arrangement and the clip flag in turn; ok carries a failure past
    // the later reads.
    bool panel(const Json& v, const std::string& where, PanelDesc& out) {
        bool ok = opt(v, where, "bg", [&](const Json& bg, const std::string& w) {
            if (bg.is_string()) {
                if (bg.get<std::string>() != "none") return fail(w, "expected \"none\"");
                out.background = PanelDesc::Background::None;
                return true;
            }
            if (!bg.is_object()) return fail(w, "expected \"none\", {\"color\"} or {\"frame\"}");
            // Looked up before the colour, so when an object has both keys the frame is used and
            // the colour is neither read nor checked.
            if (const Json* f = member(bg, "frame")) {
                out.background = PanelDesc::Background::Frame;
                return picture(*f, at(w, "frame"), out.bgFrame);
            }
            const Json* c = member(bg, "color");
            if (!c) return fail(w, "expected \"color\" or \"frame\"");
            // Set before the colour has been checked, which does no harm: if the check fails,
            // parseLayout() discards the whole description.
            out.background = PanelDesc::Background::Color;
            return color(*c, at(w, "color"), out.bgColor) &&
                   opt(bg, w, "opacity", [&](const Json& o, const std::string& ow) {
                       return byte(o, ow, out.bgOpacity);
                   });
        });
        ok = ok && opt(v, where, "layout", [&](const Json& l, const std::string& w) {
                 return choice(l, w,
                               {{"absolute", PanelDesc::Arrange::Absolute},
                                {"horizontal", PanelDesc::Arrange::Horizontal},
                                {"vertical", PanelDesc::Arrange::Vertical}},
                               out.arrange);
             });
        return ok && opt(v, where, "clip", [&](const Json& c, const std::string& w) {
                   return boolean(c, w, out.clip);
               });
    }

    // This helper and the two after it join opt() to one reader, for keys that need nothing beyond
    // the plain check. An absent key leaves out as it was.
    bool pictureKey(const Json& v, const std::string& where, std::string_view key,
                    PictureRef& out) {
        return opt(v, where, key,
                   [&](const Json& p, const std::string& w) { return picture(p, w, out); });
    }

    bool boolKey(const Json& v, const std::string& where, std::string_view key, bool& out) {
        return opt(v, where, key,
                   [&](const Json& b, const std::string& w) { return boolean(b, w, out); });
    }

    bool stringKey(const Json& v, const std::string& where, std::string_view key,
                   std::string& out) {
        return opt(v, where, key,
                   [&](const Json& s, const std::string& w) { return string(s, w, out); });
    }

    bool text(const Json& v, const std::string& where, TextDesc& p) {
        return stringKey(v, where, "text", p.text) && stringKey(v, where, "font", p.font) &&
               opt(v, where, "fontSize",
                   [&](const Json& s, const std::string& w) {
                       // number() includes its limits, so 0 gets through it and is refused by the
                       // next test. That test looks at the stored float, so a tiny value that
                       // rounds to 0 on narrowing is refused as well.
                       if (!number(s, w, 0, 1000, p.fontSize)) return false;
                       return p.fontSize > 0 || fail(w, "must be above 0");
                   }) &&
               opt(v, where, "wrap",
                   [&](const Json& s, const std::string& w) {
                       return number(s, w, 0, kMaxCoord, p.wrap);
                   }) &&
               opt(v, where, "align", [&](const Json& a, const std::string& w) {
                   return choice(a, w,
                                 {{"left", LayoutAlign::Start},
                                  {"center", LayoutAlign::Center},
                                  {"right", LayoutAlign::End}},
                                 p.align);
               });
    }

    bool digitText(const Json& v, const std::string& where, DigitTextDesc& p) {
        if (!stringKey(v, where, "text", p.text) || !stringKey(v, where, "image", p.image))
            return false;
        // The cell size is required, so it is looked up directly; opt() would let a missing key
        // pass as success.
        const Json* cell = member(v, "cell");
        std::string cellAt = at(where, "cell");
        if (!cell) return fail(cellAt, "missing");
        if (!cell->is_array() || cell->size() != 2) return fail(cellAt, "expected [w, h]");
        long cw = 0, ch = 0;
        // The lower limit of 1 rules out empty cells, and the upper limit of 10000 fits the int
        // fields filled below.
        if (!integer((*cell)[0], cellAt + "[0]", 1, 10000, cw) ||
            !integer((*cell)[1], cellAt + "[1]", 1, 10000, ch))
            return false;
        p.cellWidth = static_cast<int>(cw);
        p.cellHeight = static_cast<int>(ch);
        // The default goes through the same check as a value from the file, so p.first is set by
        // one path in both cases.
        std::string first = "0";
        if (!stringKey(v, where, "first", first)) return false;
        // size() counts bytes, so a character outside ASCII, which takes at least two bytes in
        // UTF-8, fails the first test, as does an empty string. The cast makes the second test
        // work where char is signed and such a byte would be negative.
        if (first.size() != 1 || static_cast<unsigned char>(first[0]) >= 0x80) {
            return fail(at(where, "first"), "expected one ASCII character");
        }
        p.first = first[0];
        return true;
    }

    bool progressBar(const Json& v, const std::string& where, ProgressBarDesc& p) {
        return pictureKey(v, where, "frame", p.frame) &&
               opt(v, where, "direction",
                   [&](const Json& d, const std::string& w) {
                       // integer() writes a long while the field is an int, hence the local; the
                       // range leaves only 0 and 1.
                       long dir = 0;
                       if (!integer(d, w, 0, 1, dir)) return false;
                       p.direction = static_cast<int>(dir);
                       return true;
                   }) &&
               opt(v, where, "percent", [&](const Json& d, const std::string& w) {
                   return number(d, w, 0, 100, p.percent);
               });
    }

    bool listView(const Json& v, const std::string& where, ListViewDesc& p) {
        return opt(v, where, "direction",
                   [&](const Json& d, const std::string& w) {
                       // The words map straight to the bool field, so vertical stores false and
                       // horizontal stores true.
                       return choice(d, w, {{"vertical", false}, {"horizontal", true}},
                                     p.horizontal);
                   }) &&
               opt(v, where, "margin",
                   [&](const Json& m, const std::string& w) {
                       // A single gap that cannot be negative, unlike the margins in a child's
                       // placing, which may be.
                       return number(m, w, 0, kMaxCoord, p.margin);
                   }) &&
               opt(v, where, "align",
                   [&](const Json& a, const std::string& w) { return align(a, w, p.align); }) &&
               boolKey(v, where, "clip", p.clip);
    }

    // Every key is optional here. A check box without pictures parses, and its description keeps
    // the default PictureRef for each.
    bool checkBox(const Json& v, const std::string& where, CheckBoxDesc& p) {
        return pictureKey(v, where, "box", p.box) && pictureKey(v, where, "check", p.check) &&
               boolKey(v, where, "selected", p.selected);
    }

    // Reads the type's own properties into a description of that type.
    template <typename Desc, typename Read>
    bool typed(WidgetDesc::Props& out, Read&& read) {
        // Filled as a local and moved into the variant only on success. The assignment also
        // selects the alternative, and with it what WidgetDesc::type() will report.
        Desc p;
        if (!read(p)) return false;
        out = std::move(p);
        return true;
    }

    // Pairs each type with its description struct. The pairing has to agree with the order of
    // WidgetDesc::Props: ListView has the value 6, and ListViewDesc is the alternative with index
    // 6. A mismatch would make type() report another type than the file named.
    bool props(const Json& v, const std::string& where, WidgetType type, WidgetDesc::Props& out) {
        switch (type) {
            case WidgetType::Panel:
                return typed<PanelDesc>(out, [&](PanelDesc& p) { return panel(v, where, p); });
            case WidgetType::Image:
                return typed<ImageDesc>(
                    out, [&](ImageDesc& p) { return pictureKey(v, where, "frame", p.frame); });
            case WidgetType::Button:
                return typed<ButtonDesc>(
                    out, [&](ButtonDesc& p) { return pictureKey(v, where, "normal", p.normal); });
            case WidgetType::Text:
                return typed<TextDesc>(out, [&](TextDesc& p) { return text(v, where, p); });
            case WidgetType::DigitText:
                return typed<DigitTextDesc>(
                    out, [&](DigitTextDesc& p) { return digitText(v, where, p); });
            case WidgetType::ProgressBar:
                return typed<ProgressBarDesc>(
                    out, [&](ProgressBarDesc& p) { return progressBar(v, where, p); });
            case WidgetType::ListView:
                return typed<ListViewDesc>(out,
                                           [&](ListViewDesc& p) { return listView(v, where, p); });
            case WidgetType::PageView:
                return typed<PageViewDesc>(
                    out, [&](PageViewDesc& p) { return boolKey(v, where, "clip", p.clip); });
            case WidgetType::CheckBox:
                return typed<CheckBoxDesc>(out,
                                           [&](CheckBoxDesc& p) { return checkBox(v, where, p); });
        }
        return fail(where, "unknown type");
    }

    bool widgetType(const Json& v, const std::string& where, WidgetType& out) {
        const Json* typeValue = member(v, "type");
        if (!typeValue) return fail(at(where, "type"), "missing");
        std::string typeName;
        if (!string(*typeValue, at(where, "type"), typeName)) return false;
        // Relies on the enumerators running from 0 without gaps and on CheckBox being the last. A
        // type added after it is not found until this bound is moved.
        for (int i = 0; i <= static_cast<int>(WidgetType::CheckBox); ++i) {
            if (typeName == widgetTypeName(static_cast<WidgetType>(i))) {
                out = static_cast<WidgetType>(i);
                return true;
            }
        }
        return fail(at(where, "type"), "unknown widget type \"" + typeName + "\"");
    }

    // The properties every widget type has: name, tag, geometry, flags, colour and placing.
    bool common(const Json& v, const std::string& where, WidgetDesc& out) {
        // Makes a reader for one float field. The inner lambda refers to the field itself through
        // f, so it still works when opt() calls it after coord() has returned.
        auto coord = [&](float& f) {
            return [&](const Json& n, const std::string& w) {
                return number(n, w, -kMaxCoord, kMaxCoord, f);
            };
        };
        auto whole = [&](int& field, long lo, long hi) {
            // lo and hi are copied because they are parameters of whole(), gone by the time opt()
            // calls the reader. field is a reference to a member of out, which is still there.
            return [&, lo, hi](const Json& n, const std::string& w) {
                long value = 0;
                if (!integer(n, w, lo, hi, value)) return false;
                field = static_cast<int>(value);
                return true;
            };
        };
        // The keys are read in the order of this chain, not in the order of the file. With two
        // faults in one widget, the one earlier in the chain is reported.
        return stringKey(v, where, "name", out.name) &&
               opt(v, where, "tag", whole(out.tag, INT32_MIN, INT32_MAX)) &&
               opt(v, where, "x", coord(out.position.x)) &&
               opt(v, where, "y", coord(out.position.y)) &&
               opt(v, where, "anchor",
                   [&](const Json& a, const std::string& w) {
                       return pair(a, w, 0, 1, out.anchor.x, out.anchor.y);
                   }) &&
               opt(v, where, "size",
                   [&](const Json& s, const std::string& w) {
                       // Read into a local so that out.size stays empty unless both numbers are
                       // good. Whether it holds a value tells the builder if the file gave a size.
                       Size size;
                       if (!pair(s, w, 0, kMaxCoord, size.width, size.height)) return false;
                       out.size = size;
                       return true;
                   }) &&
               opt(v, where, "scale",
                   [&](const Json& s, const std::string& w) {
                       // A single number scales both axes: 2 gives (2, 2). A pair sets them apart,
                       // so [-1, 1] mirrors along x only.
                       if (s.is_number()) {
                           if (!number(s, w, -kMaxScale, kMaxScale, out.scale.x)) return false;
                           out.scale.y = out.scale.x;
                           return true;
                       }
                       return pair(s, w, -kMaxScale, kMaxScale, out.scale.x, out.scale.y);
                   }) &&
               opt(v, where, "rotation", coord(out.rotation)) &&
               opt(v, where, "z", whole(out.z, -1000000, 1000000)) &&
               boolKey(v, where, "visible", out.visible) &&
               boolKey(v, where, "enabled", out.enabled) &&
               boolKey(v, where, "touch", out.touchEnabled) &&
               opt(v, where, "opacity",
                   [&](const Json& o, const std::string& w) { return byte(o, w, out.opacity); }) &&
               opt(v, where, "color",
                   [&](const Json& c, const std::string& w) { return color(c, w, out.color); }) &&
               opt(v, where, "place",
                   [&](const Json& p, const std::string& w) { return place(p, w, out.place); });
    }

    bool children(const Json& v, const std::string& where, int depth, WidgetDesc& out) {
        const Json* list = member(v, "children");
        // No children key means a leaf, which is valid and leaves the vector empty.
        if (!list) return true;
        std::string childrenAt = at(where, "children");
        if (!list->is_array()) return fail(childrenAt, "expected an array");
        // Avoids moving finished subtrees as the vector grows, since the final count is known.
        out.children.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            // The child is created in place and filled through a reference to it. Deeper calls
            // grow only the child's own vector, so that reference stays valid until the next child
            // is added.
            out.children.emplace_back();
            if (!widget((*list)[i], childrenAt + "[" + std::to_string(i) + "]", depth + 1,
                        out.children.back()))
                return false;
        }
        return true;
    }

    bool widget(const Json& v, const std::string& where, int depth, WidgetDesc& out) {
        // Tested before anything is read, so it also bounds the recursion of widget() and
        // children(). The root has depth 1 and children add 1 each level, so with a limit of 64 a
        // widget at depth 65 is refused.
        if (depth > kMaxLayoutDepth) {
            return fail(where, "widgets nest deeper than " + std::to_string(kMaxLayoutDepth));
        }
        if (!v.is_object()) return fail(where, "expected a widget object");
        WidgetType type = WidgetType::Panel;
        // The type comes first because it decides which properties are read and which defaults
        // apply below.
        if (!widgetType(v, where, type) || !props(v, where, type, out.props)) return false;
        // The defaults of the type, which the file may override.
        const bool centred = type != WidgetType::Panel && type != WidgetType::ListView &&
                             type != WidgetType::PageView;
        // Has to run before common(), which leaves a field alone when its key is absent. An Image
        // without an anchor keeps (0.5, 0.5); set afterwards, these values would overwrite what
        // the file asked for.
        out.anchor = centred ? Vec2{0.5f, 0.5f} : Vec2{0, 0};
        out.touchEnabled = type == WidgetType::Button || type == WidgetType::CheckBox ||
                           type == WidgetType::ListView || type == WidgetType::PageView;
        return common(v, where, out) && children(v, where, depth, out);
    }

    bool layout(const Json& doc, LayoutDesc& out) {
        if (!doc.is_object()) return fail("layout", "expected an object");
        // The list is optional and its order is kept. The names are only collected here;
        // buildLayout() loads them.
        if (const Json* sheets = member(doc, "sheets")) {
            if (!sheets->is_array()) return fail("sheets", "expected an array");
            for (size_t i = 0; i < sheets->size(); ++i) {
                std::string where = "sheets[" + std::to_string(i) + "]";
                std::string sheet;
                if (!string((*sheets)[i], where, sheet)) return false;
                if (sheet.empty()) return fail(where, "empty sheet name");
                out.sheets.push_back(std::move(sheet));
            }
        }
        const Json* root = member(doc, "root");
        if (!root) return fail("root", "missing");
        // Starts the depth count at 1 and the path at root, so every place reported inside the
        // tree begins with that word.
        return widget(*root, "root", 1, out.root);
    }
};

}  // namespace

std::unique_ptr<LayoutDesc> parseLayout(std::string_view text, std::string_view source) {
    // Text that is not JSON stops here with its own message, before there is any path to report.
    std::optional<Json> doc = json::parse(text);
    if (!doc) {
        log("[LayoutReader]", source, "not valid JSON");
        return nullptr;
    }
    auto desc = std::make_unique<LayoutDesc>();
    // A new Parser for each call starts with an empty error, so no message carries over from an
    // earlier file.
    Parser parser;
    if (!parser.layout(*doc, *desc)) {
        log("[LayoutReader]", source, parser.error);
        // desc is freed on this return, so a caller does not get to see a half-read tree.
        return nullptr;
    }
    return desc;
}

}  // namespace engine
