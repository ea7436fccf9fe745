// The layout parser: the description tree of a sample file, defaults, and malformed files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/LayoutReader.h"

namespace engine {
namespace {

// Returns the file's raw bytes, looking first in the directory named by SHOOTER_TEST_DATA and then
// in the compiled-in one. A file that can't be opened gives an empty string, which callers must
// check for.
std::string testData(const std::string& name) {
    const char* dir = std::getenv("SHOOTER_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : SHOOTER_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Looks at direct children only and returns the first with that name, or null. The pointer leads
// into the parsed tree, so the layout must outlive it.
const WidgetDesc* child(const WidgetDesc& w, std::string_view name) {
    for (const WidgetDesc& c : w.children) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

TEST(LayoutParser, SampleFileGivesTheWholeTree) {
    LogCapture logs;
    std::string text = testData("ui/sample.ExportJson");
    // Tells a missing data file apart from a parser failure, which would otherwise both end at the
    // next check.
    ASSERT_FALSE(text.empty());
    // The second argument is only a label for log lines; the text has already been read.
    auto layout = parseLayout(text, "sample.ExportJson");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(layout->sheets, std::vector<std::string>{"res/ui/sample.plist"});

    const WidgetDesc& root = layout->root;
    EXPECT_EQ(root.type(), WidgetType::Panel);
    // Guards the index on the next line.
    ASSERT_EQ(root.children.size(), 1u);
    const WidgetDesc& panel = root.children[0];
    EXPECT_EQ(panel.name, "Panel_1");
    EXPECT_EQ(panel.anchor, (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(panel.touchEnabled);
    // Values that belong to one widget type sit in a separate part, reached through as with that
    // type; name, anchor, touch and the like are on the description itself.
    const auto* bg = panel.as<PanelDesc>();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->background, PanelDesc::Background::Color);
    EXPECT_EQ(bg->bgColor, (Rgb8{0, 107, 126}));
    // The background has its own opacity, apart from the widget's opacity.
    EXPECT_EQ(bg->bgOpacity, 180);

    // Children keep the file's order, which is the drawing order.
    std::vector<std::string> names;
    // Comparing the whole list of names catches a lost, added or reordered child in one check.
    for (const WidgetDesc& c : panel.children) names.push_back(c.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Image_title", "Button_close", "Panel_gold", "Panel_power",
                                        "AtlasLabel_level", "ProgressBar_load", "CheckBox_music",
                                        "ListView_task", "PageView_map"}));

    const WidgetDesc* button = child(panel, "Button_close");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->type(), WidgetType::Button);
    EXPECT_TRUE(button->touchEnabled);  // buttons take touches unless the file says otherwise
    EXPECT_EQ(button->anchor, (Vec2{0.5f, 0.5f}));
    // No size is kept distinct from a size of zero, so the builder can tell when to measure the
    // picture.
    EXPECT_FALSE(button->size.has_value());  // follows its picture
    // A picture can come from a sheet frame or from a file of its own, so the source has to be
    // checked along with the name.
    EXPECT_EQ(button->as<ButtonDesc>()->normal.source, PictureRef::Source::Frame);
    EXPECT_EQ(button->as<ButtonDesc>()->normal.name, "sample/close.png");

    const WidgetDesc* gold = child(panel, "Panel_gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->as<PanelDesc>()->arrange, PanelDesc::Arrange::Horizontal);
    EXPECT_FALSE(gold->touchEnabled);
    const WidgetDesc& icon = gold->children[0];
    // These margins are what the builder turns into positions: 4, a picture 20 wide, then 6 put
    // the number at 30.
    EXPECT_EQ(icon.place.left, 4);
    EXPECT_EQ(icon.place.right, 6);
    EXPECT_EQ(icon.place.align, LayoutAlign::Center);
    const WidgetDesc& num = gold->children[1];
    EXPECT_EQ(num.place.align, LayoutAlign::Start);
    const auto* text24 = num.as<TextDesc>();
    ASSERT_TRUE(text24);
    EXPECT_EQ(text24->text, "1200");
    EXPECT_EQ(text24->font, "Arial");
    EXPECT_EQ(text24->fontSize, 24);
    // Colour is read from the common description, not from the text part that holds the font and
    // its size.
    EXPECT_EQ(num.color, (Rgb8{255, 255, 0}));

    const WidgetDesc* power = child(panel, "Panel_power");
    ASSERT_TRUE(power);
    EXPECT_EQ(power->as<PanelDesc>()->background, PanelDesc::Background::Frame);
    EXPECT_EQ(power->as<PanelDesc>()->bgFrame.name, "sample/row.png");
    EXPECT_EQ(power->children[0].as<TextDesc>()->fontSize, 20);  // default size

    const WidgetDesc* atlas = child(panel, "AtlasLabel_level");
    ASSERT_TRUE(atlas);
    // Hidden widgets stay in the tree with all their values.
    EXPECT_FALSE(atlas->visible);
    const auto* a = atlas->as<DigitTextDesc>();
    EXPECT_EQ(a->image, "res/ui/digits.png");
    EXPECT_EQ(a->cellWidth, 20);
    EXPECT_EQ(a->cellHeight, 28);
    EXPECT_EQ(a->first, '0');

    const auto* bar = child(panel, "ProgressBar_load")->as<ProgressBarDesc>();
    EXPECT_EQ(bar->direction, 1);
    EXPECT_EQ(bar->percent, 40);
    const WidgetDesc* check = child(panel, "CheckBox_music");
    EXPECT_TRUE(check->touchEnabled);
    EXPECT_TRUE(check->as<CheckBoxDesc>()->selected);
    EXPECT_EQ(check->as<CheckBoxDesc>()->check.name, "sample/tick.png");

    const WidgetDesc* list = child(panel, "ListView_task");
    EXPECT_EQ(list->anchor, (Vec2{0, 0}));
    EXPECT_EQ(list->as<ListViewDesc>()->margin, 15);
    EXPECT_TRUE(list->as<ListViewDesc>()->clip);
    EXPECT_FALSE(list->as<ListViewDesc>()->horizontal);
    ASSERT_EQ(list->children.size(), 1u);
    // A tag from the file; without one it would be -1.
    EXPECT_EQ(list->children[0].tag, 7);
    EXPECT_EQ(list->children[0].as<PanelDesc>()->bgOpacity, 255);
    EXPECT_EQ(child(panel, "PageView_map")->type(), WidgetType::PageView);
}

// Parses a widget that gives nothing but its type. Anchor and touch depend on the type and come
// from the table; the values checked after them are the same for each type listed.
TEST(LayoutParser, DefaultsOfAMinimalWidget) {
    struct Case {
        const char* type;
        Vec2 anchor;
        bool touch;
    };
    // Containers anchor at their corner and the others at their centre; the types a user operates
    // take touches. DigitText can't be listed, because it is refused without a cell size.
    const Case cases[] = {
        {"Panel", {0, 0}, false},
        {"Image", {0.5f, 0.5f}, false},
        {"Button", {0.5f, 0.5f}, true},
        {"Text", {0.5f, 0.5f}, false},
        {"ProgressBar", {0.5f, 0.5f}, false},
        {"ListView", {0, 0}, true},
        {"PageView", {0, 0}, true},
        {"CheckBox", {0.5f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The pieces join into text such as {"root": {"type": "Panel"}}.
        auto layout = parseLayout(std::string(R"({"root": {"type": ")") + c.type + R"("}})", "min");
        ASSERT_TRUE(layout);
        const WidgetDesc& w = layout->root;
        // Takes the name to its type and back, so the two mappings can't drift apart for these
        // types.
        EXPECT_STREQ(widgetTypeName(w.type()), c.type);
        EXPECT_EQ(w.anchor, c.anchor);
        EXPECT_EQ(w.touchEnabled, c.touch);
        EXPECT_EQ(w.tag, -1);
        EXPECT_TRUE(w.visible);
        EXPECT_TRUE(w.enabled);
        EXPECT_EQ(w.opacity, 255);
        EXPECT_EQ(w.scale, (Vec2{1, 1}));
        EXPECT_TRUE(w.name.empty());
    }
}

TEST(LayoutParser, ScalesMirrorAndUnknownKeysAreIgnored) {
    // Unknown keys appear both beside the root and inside a widget, and one of them holds an
    // object, which has to be skipped whole.
    auto layout = parseLayout(
        R"({"comment": "x", "root": {"type": "Image", "scale": [-1, 2], "rotation": 90,
            "future": {"a": 1}, "children": [{"type": "Image", "scale": 0.5}]}})",
        "scale");
    ASSERT_TRUE(layout);
    // A negative scale is valid and mirrors the widget, so a range check must not refuse it.
    EXPECT_EQ(layout->root.scale, (Vec2{-1, 2}));
    EXPECT_EQ(layout->root.rotation, 90);
    // A single number sets both axes.
    EXPECT_EQ(layout->root.children[0].scale, (Vec2{0.5f, 0.5f}));
}

// Builds a layout of exactly that many panels, one inside the other. A depth of 2 gives a root
// panel whose only child is a panel with no children. The depth must be at least 1, as 0 leaves
// the root without a value.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"type": "Panel", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    // The innermost panel ends with an empty child list.
    return R"({"root": )" + s + "}";
}

TEST(LayoutParser, NestingIsLimited) {
    LogCapture logs;
    // The root counts as the first level: a chain of exactly the limit parses, and one panel more
    // is refused.
    EXPECT_TRUE(parseLayout(nested(kMaxLayoutDepth), "deep"));
    EXPECT_FALSE(parseLayout(nested(kMaxLayoutDepth + 1), "deep"));
    // Far deeper than any stack would take if parsing recursed.
    EXPECT_FALSE(parseLayout(std::string(200000, '[') + std::string(200000, ']'), "brackets"));
    // Three parses, of which two fail, with one line for each failure and none for the success.
    EXPECT_EQ(logs.lines().size(), 2u);
}

// Runs each bad text through the parser and checks that it gives no layout and a single log line
// that names the file and the place. A new rule in the parser needs a row here.
TEST(LayoutParser, MalformedFilesGiveOneLogLineAndNoTree) {
    struct Case {
        const char* text;
        const char* where;  // the place the log line must name
    };
    // Places are written as a path from the root, with dots before keys and a zero-based index in
    // brackets. A list of the wrong length is reported at the list, as root.size for [10], and a
    // bad element at its index, as root.size[1] for [10, -1]. A missing required key is named as
    // if it were there, as root.type for an empty root. Text that isn't JSON has no path, and that
    // includes the last row, whose bytes are not valid UTF-8.
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"root": {"type": "Panel"})", "not valid JSON"},
        {R"({"root": {"type": "Panel"}} trailing)", "not valid JSON"},
        {"[1, 2]", "layout"},
        {R"({"sheets": []})", "root"},
        {R"({"root": 5})", "root"},
        {R"({"root": {}})", "root.type"},
        {R"({"root": {"type": "Sprite"}})", "root.type"},
        {R"({"root": {"type": 3}})", "root.type"},
        {R"({"sheets": "a.plist", "root": {"type": "Panel"}})", "sheets"},
        {R"({"sheets": [""], "root": {"type": "Panel"}})", "sheets[0]"},
        {R"({"sheets": [1], "root": {"type": "Panel"}})", "sheets[0]"},
        {R"({"root": {"type": "Panel", "name": 4}})", "root.name"},
        {R"({"root": {"type": "Panel", "tag": "7"}})", "root.tag"},
        {R"({"root": {"type": "Panel", "tag": 1.5}})", "root.tag"},
        {R"({"root": {"type": "Panel", "tag": 99999999999}})", "root.tag"},
        {R"({"root": {"type": "Panel", "x": "1"}})", "root.x"},
        {R"({"root": {"type": "Panel", "y": 1e300}})", "root.y"},
        {R"({"root": {"type": "Panel", "size": [10]}})", "root.size"},
        {R"({"root": {"type": "Panel", "size": [10, -1]}})", "root.size[1]"},
        {R"({"root": {"type": "Panel", "anchor": [0.5, 2]}})", "root.anchor[1]"},
        {R"({"root": {"type": "Panel", "scale": [1, 1e9]}})", "root.scale[1]"},
        {R"({"root": {"type": "Panel", "scale": "big"}})", "root.scale"},
        {R"({"root": {"type": "Panel", "visible": 1}})", "root.visible"},
        {R"({"root": {"type": "Panel", "touch": "yes"}})", "root.touch"},
        {R"({"root": {"type": "Panel", "opacity": 256}})", "root.opacity"},
        {R"({"root": {"type": "Panel", "color": [255, 0]}})", "root.color"},
        {R"({"root": {"type": "Panel", "color": [255, 0, 0.5]}})", "root.color[2]"},
        {R"({"root": {"type": "Panel", "place": {"align": "left"}}})", "root.place.align"},
        {R"({"root": {"type": "Panel", "place": {"margin": [1, 2]}}})", "root.place.margin"},
        {R"({"root": {"type": "Panel", "bg": "red"}})", "root.bg"},
        {R"({"root": {"type": "Panel", "bg": {"opacity": 3}}})", "root.bg"},
        {R"({"root": {"type": "Panel", "bg": {"color": [1, 2, 3], "opacity": -1}}})",
         "root.bg.opacity"},
        {R"({"root": {"type": "Panel", "bg": {"frame": ""}}})", "root.bg.frame"},
        {R"({"root": {"type": "Panel", "layout": "grid"}})", "root.layout"},
        {R"({"root": {"type": "Panel", "children": {}}})", "root.children"},
        {R"({"root": {"type": "Panel", "children": [{"type": "Image"}, 3]}})", "root.children[1]"},
        {R"({"root": {"type": "Panel", "children": [{"type": "Image", "frame": 3}]}})",
         "root.children[0].frame"},
        {R"({"root": {"type": "Image", "frame": {"file": ""}}})", "root.frame.file"},
        {R"({"root": {"type": "Image", "frame": {"name": "a"}}})", "root.frame"},
        {R"({"root": {"type": "Button", "normal": null}})", "root.normal"},
        {R"({"root": {"type": "Text", "fontSize": 0}})", "root.fontSize"},
        {R"({"root": {"type": "Text", "text": 12}})", "root.text"},
        {R"({"root": {"type": "DigitText", "text": "1"}})", "root.cell"},
        {R"({"root": {"type": "DigitText", "cell": [0, 10]}})", "root.cell[0]"},
        {R"({"root": {"type": "DigitText", "cell": [10.5, 10]}})", "root.cell[0]"},
        {R"({"root": {"type": "DigitText", "cell": [10, 10], "image": {"file": "a"}}})",
         "root.image"},
        {R"({"root": {"type": "Text", "align": "middle"}})", "root.align"},
        {R"({"root": {"type": "Text", "wrap": -1}})", "root.wrap"},
        {R"({"root": {"type": "DigitText", "cell": [10, 10], "first": "01"}})", "root.first"},
        {R"({"root": {"type": "ProgressBar", "direction": 2}})", "root.direction"},
        {R"({"root": {"type": "ProgressBar", "percent": 101}})", "root.percent"},
        {R"({"root": {"type": "ListView", "direction": "diagonal"}})", "root.direction"},
        {R"({"root": {"type": "ListView", "margin": -5}})", "root.margin"},
        {R"({"root": {"type": "PageView", "clip": "no"}})", "root.clip"},
        {R"({"root": {"type": "CheckBox", "selected": 0}})", "root.selected"},
        {"{\"root\": {\"type\": \"Text\", \"text\": \"\xff\xfe\"}}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each row, so lines from earlier rows can't be counted.
        LogCapture logs;
        EXPECT_FALSE(parseLayout(c.text, "bad.ExportJson"));
        // Must hold before the first line is read below; an empty log would make that index
        // invalid.
        ASSERT_EQ(logs.lines().size(), 1u);
        const std::string& line = logs.lines()[0];
        // Tabs separate the reader's tag, the label passed to the parser and the message. The line
        // is printed on failure to show what was logged instead.
        EXPECT_NE(line.find("[LayoutReader]\tbad.ExportJson\t"), std::string::npos) << line;
        // Only the place has to appear in the line, so the rest of the message can be reworded
        // without touching the table.
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
    }
    // A word outside a list of choices is told the choices.
    LogCapture logs;
    // The returned layouts are ignored because only the messages matter here; both go to the same
    // capture.
    parseLayout(R"({"root": {"type": "Text", "align": "middle"}})", "bad.ExportJson");
    parseLayout(R"({"root": {"type": "ListView", "direction": "up"}})", "bad.ExportJson");
    EXPECT_TRUE(logs.contains(R"(root.align: expected "left", "center" or "right")"));
    // The same key takes a word on a list and a number on a progress bar, so the choices offered
    // depend on the widget's type.
    EXPECT_TRUE(logs.contains(R"(root.direction: expected "vertical" or "horizontal")"));
}

}  // namespace
}  // namespace engine
