// Reader of UI layout files (".ExportJson"): the file format, the description tree it parses
// into, and the builder that turns a description into widgets.
//
// File format (JSON, UTF-8):
//
//   { "sheets": ["res/ui/map.plist", ...],     optional: sprite sheets (.plist) whose frames the
//                                              layout shows; loaded before the tree is built
//     "root": WIDGET }                         required: one root widget
//
//   WIDGET, keys shared by every kind (all optional but "type"):
//     "type"      "Panel" | "Image" | "Button" | "Text" | "DigitText" | "ProgressBar" |
//                 "ListView" | "PageView" | "CheckBox"
//     "name"      string, "" by default; names may repeat across a layout
//     "tag"       integer, -1 by default
//     "x", "y"    position in the parent's space (design units, y up), 0 by default
//     "anchor"    [ax, ay] from 0 to 1; (0.5, 0.5) for Image, Button, Text, DigitText,
//                 ProgressBar and CheckBox, (0, 0) for Panel, ListView and PageView
//     "size"      [w, h], both >= 0; when absent a picture widget takes its picture's size
//                 and a container is 0 x 0; Text and DigitText always take their measured size
//     "scale"     number or [sx, sy] (a negative factor mirrors), 1 by default
//     "rotation"  degrees clockwise, 0 by default
//     "z"         integer z-order among the siblings, 0 by default
//     "visible", "enabled"   booleans, true by default
//     "touch"     boolean: the widget takes touches; true for Button, CheckBox, ListView and
//                 PageView (so that they scroll), else false
//     "opacity"   integer 0-255, 255 by default
//     "color"     [r, g, b], integers 0-255, white by default
//     "place"     { "margin": m | [left, top, right, bottom], "align": "start"|"center"|"end" }:
//                 where the widget sits when its parent panel arranges its children in a row or
//                 a column (ignored by absolute panels)
//     "children"  [WIDGET, ...] in drawing order (later ones draw on top)
//
//   Keys of each kind:
//     Panel       "bg": "none" (default) | {"color": [r, g, b], "opacity": 0-255} |
//                       {"frame": PICTURE} (stretched over the panel)
//                 "layout": "absolute" (default) | "horizontal" | "vertical"
//                 "clip": boolean, false by default
//     Image       "frame": PICTURE
//     Button      "normal": PICTURE
//     Text        "text": string, "font": font name, "fontSize": number > 0 (20 by default),
//                 "wrap": width at which lines break (0, the default: only at "\n"),
//                 "align": "left" (default) | "center" | "right", for the lines of the text
//     DigitText   "text": string, "image": the image file of the strip of equal cells,
//                 "cell": [w, h] (whole numbers > 0, required), "first": the one-character
//                 string the first cell shows ("0" by default)
//     ProgressBar "frame": PICTURE, "direction": 0 (fills from the left edge) | 1 (from the
//                 right edge), "percent": 0-100 (100 by default)
//     ListView    "direction": "vertical" (default) | "horizontal", "margin": gap between items
//                 (>= 0), "align": items' cross-axis alignment, "start"|"center"|"end"
//                 (center by default), "clip": boolean, true by default; children are the items
//     PageView    "clip": boolean, true by default; children are the pages
//     CheckBox    "box": PICTURE, "check": PICTURE (the tick drawn over the box),
//                 "selected": boolean, false by default
//
//   PICTURE: a string names a sprite frame ("map/star.png", from the listed sheets or any sheet
//   already loaded); {"file": "res/ui/bg.png"} names an image file.
//
// Numbers are finite and within +-100000 (scale within +-1000). Unknown keys are ignored.
// Anything else malformed (a wrong type, a value out of range, an unknown widget type, nesting
// deeper than kMaxLayoutDepth) rejects the whole file: one log line naming the file and the
// place ("root.children[2].size"), and no tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Picture.h"

namespace engine {

enum class WidgetType {
    Panel,
    Image,
    Button,
    Text,
    DigitText,
    ProgressBar,
    ListView,
    PageView,
    CheckBox
};

// The file's spelling of a widget type ("Panel", ...).
const char* widgetTypeName(WidgetType type);

enum class LayoutAlign { Start, Center, End };

// Where a child sits in a horizontal or vertical panel.
struct PlaceDesc {
    float left = 0, top = 0, right = 0, bottom = 0;
    LayoutAlign align = LayoutAlign::Center;
};

struct PanelDesc {
    enum class Background { None, Color, Frame };
    enum class Arrange { Absolute, Horizontal, Vertical };
    Background background = Background::None;
    Rgb8 bgColor{0, 0, 0};
    uint8_t bgOpacity = 255;
    PictureRef bgFrame;
    Arrange arrange = Arrange::Absolute;
    bool clip = false;
};

struct ImageDesc {
    PictureRef frame;
};

struct ButtonDesc {
    PictureRef normal;
};

struct TextDesc {
    std::string text;
    std::string font;
    float fontSize = 20;
    float wrap = 0;
    LayoutAlign align = LayoutAlign::Start;  // Start is left, End is right
};

struct DigitTextDesc {
    std::string text;
    std::string image;
    int cellWidth = 0, cellHeight = 0;
    char first = '0';
};

struct ProgressBarDesc {
    PictureRef frame;
    int direction = 0;
    float percent = 100;
};

struct ListViewDesc {
    bool horizontal = false;
    float margin = 0;
    LayoutAlign align = LayoutAlign::Center;
    bool clip = true;
};

struct PageViewDesc {
    bool clip = true;
};

struct CheckBoxDesc {
    PictureRef box;
    PictureRef check;
    bool selected = false;
};

// One widget of a layout file, with its subtree. The alternative held by `props` follows the
// order of WidgetType, so type() is its index.
struct WidgetDesc {
    using Props = std::variant<PanelDesc, ImageDesc, ButtonDesc, TextDesc, DigitTextDesc,
                               ProgressBarDesc, ListViewDesc, PageViewDesc, CheckBoxDesc>;

    Props props;
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Size> size;
    Vec2 anchor;
    Vec2 scale{1, 1};
    float rotation = 0;
    int z = 0;
    bool visible = true;
    bool enabled = true;
    bool touchEnabled = false;
    uint8_t opacity = 255;
    Rgb8 color;
    PlaceDesc place;
    std::vector<WidgetDesc> children;

    WidgetType type() const { return static_cast<WidgetType>(props.index()); }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&props);
    }
};

struct LayoutDesc {
    std::vector<std::string> sheets;
    WidgetDesc root;
};

// Widgets nest at most this deep (the root is depth 1).
inline constexpr int kMaxLayoutDepth = 64;

// Parses layout text. `source` names the file in the log line. nullptr (after one log line)
// when the text is not a valid layout. Never throws.
std::unique_ptr<LayoutDesc> parseLayout(std::string_view text, std::string_view source);

class Widget;

// Makes the widget tree of a description, after adding the listed sheets to the sprite-frame
// cache (a sheet that cannot be read logs there and is skipped). Pictures no sheet has show
// nothing, with a log line each. Panels are laid out once their children are in. The caller
// owns the returned root; it is not yet in any scene.
RefPtr<Widget> buildLayout(const LayoutDesc& layout);

// Reads, parses and builds a layout resource ("res/ui/MainLayer.ExportJson"). nullptr after
// one log line when the file is missing or malformed.
RefPtr<Widget> loadLayout(std::string_view resource);

}  // namespace engine
