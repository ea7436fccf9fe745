// Layout files built into widget trees: the sample screen's widgets, its sheets, missing and
// malformed files, taps on the built screen, and how it draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../render/render_test_util.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using render_test::FrameSpec;
using render_test::pixelAt;

// Reads a whole test file as raw bytes from the directory in SHOOTER_TEST_DATA, or from the
// compiled-in directory when that variable is unset. A file that can't be opened gives an empty
// string and no error, so a wrong directory shows up only later, when the layout fails to load.
std::string testData(const std::string& name) {
    const char* dir = std::getenv("SHOOTER_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : SHOOTER_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

// Every test starts with the sample layout, its sheet and its digit picture in place. The sizes
// and colours set here are what the tests below measure, so a change to one needs a change to the
// other.
class LayoutBuilder : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each frame is a name, its corner and size in the 512 by 128 sheet, and one flat colour.
        // The frames don't overlap, and their differing sizes let a widget's content size show
        // which picture it took.
        putSheet("ui/sample", 512, 128,
                 {{"sample/title.png", 0, 0, 200, 40, kBlue},
                  {"sample/close.png", 200, 0, 40, 40, kGreen},
                  {"sample/gold.png", 240, 0, 20, 20, kGreen},
                  {"sample/row.png", 0, 40, 260, 40, kBlue},
                  {"sample/bar.png", 260, 40, 100, 20, kRed},
                  {"sample/box.png", 360, 40, 30, 30, kBlue},
                  {"sample/tick.png", 390, 40, 20, 20, kGreen}});
        // Ten cells of 20 by 28, which is why the two-character level label measures 40 by 28.
        putPng("ui/digits.png", 200, 28, {});
        root.put("ui/sample.ExportJson", testData("ui/sample.ExportJson"));
    }
};

TEST_F(LayoutBuilder, TheSampleScreenBuildsEveryWidget) {
    // Capturing has to begin before the load, or the counts of zero below would prove nothing.
    LogCapture logs;
    RefPtr<Widget> screen = loadLayout("res/ui/sample.ExportJson");
    ASSERT_TRUE(screen);
    EXPECT_EQ(logs.count("[LayoutReader]"), 0);
    EXPECT_EQ(logs.count("missing"), 0);
    EXPECT_TRUE(FrameCache::instance().hasSheet("res/ui/sample.plist"));
    EXPECT_EQ(screen->name(), "Panel_root");
    EXPECT_EQ(screen->contentSize(), (Size{960, 640}));

    // The search goes below direct children and returns a plain pointer into the tree, so the
    // result is good only while screen holds that tree.
    auto* panel = findWidget<Panel>(screen.get(), "Panel_1");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->backgroundType(), Panel::Background::Color);
    EXPECT_EQ(panel->backgroundColorOpacity(), 180);
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* title = findWidget<Picture>(panel, "Image_title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->contentSize(), (Size{200, 40}));  // the frame's size
    auto* close = findWidget<Button>(panel, "Button_close");
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->isTouchEnabled());
    EXPECT_EQ(close->contentSize(), (Size{40, 40}));
    EXPECT_EQ(close->anchorPoint(), (Vec2{0.5f, 0.5f}));

    // The row panel placed its picture after its left margin, centred on the row.
    auto* gold = findWidget<Panel>(panel, "Panel_gold");
    ASSERT_TRUE(gold);
    auto* icon = findWidget<Picture>(gold, "Image_icon");
    // The left margin is 4. The picture is 20 high, so 10 below it and 10 above make a row 40
    // high.
    EXPECT_EQ(boundsInParent(*icon).minX(), 4);
    EXPECT_EQ(boundsInParent(*icon).minY(), 10);
    auto* goldText = findWidget<Text>(gold, "Label_num");
    ASSERT_TRUE(goldText);
    EXPECT_EQ(goldText->string(), "1200");
    EXPECT_EQ(goldText->color(), (Rgb8{255, 255, 0}));
    EXPECT_EQ(goldText->fontSize(), 24);
    // Text can be measured only with a font, so a machine without one skips these two checks and
    // still runs the rest.
    if (!FontLibrary::instance().fontFile().empty()) {
        EXPECT_GT(goldText->contentSize().width, 0);
        // Left margin 4, picture 20 and right margin 6 add up to 30.
        EXPECT_EQ(boundsInParent(*goldText).minX(), 30);  // after the icon and its margins
    }
    // The same name elsewhere is another widget.
    auto* power = findWidget<Panel>(panel, "Panel_power");
    ASSERT_TRUE(power);
    EXPECT_EQ(power->backgroundType(), Panel::Background::Frame);
    // Names need not be unique in a layout: starting the search at the row's own panel picks which
    // Label_num is found.
    EXPECT_NE(findWidget<Text>(power, "Label_num"), goldText);
    EXPECT_EQ(findWidget<Text>(power, "Label_num")->string(), "57/60");

    auto* level = findWidget<DigitText>(panel, "AtlasLabel_level");
    ASSERT_TRUE(level);
    // A hidden widget is still built and can still be found by name.
    EXPECT_FALSE(level->isVisible());
    EXPECT_EQ(level->string(), "01");
    EXPECT_EQ(level->contentSize(), (Size{40, 28}));

    auto* bar = findWidget<ProgressBar>(panel, "ProgressBar_load");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->percent(), 40);
    EXPECT_EQ(bar->direction(), 1);
    EXPECT_EQ(bar->contentSize(), (Size{100, 20}));

    auto* check = findWidget<CheckBox>(panel, "CheckBox_music");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isSelected());
    EXPECT_EQ(check->contentSize(), (Size{30, 30}));

    auto* list = findWidget<ListView>(panel, "ListView_task");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->itemsMargin(), 15);
    // Stops the test here if the list is empty, since item(0) is used next.
    ASSERT_EQ(list->itemCount(), 1u);
    EXPECT_EQ(list->item(0)->name(), "Panel_item");
    EXPECT_EQ(list->item(0)->tag(), 7);
    EXPECT_TRUE(findWidget<Panel>(list->item(0), "Panel_goto")->isTouchEnabled());
    EXPECT_TRUE(list->isClippingEnabled());
    EXPECT_TRUE(findWidget<PageView>(panel, "PageView_map"));
}

TEST_F(LayoutBuilder, MissingOrMalformedFilesGiveOneLogLineAndNothing) {
    // This one is valid JSON with a size of one number instead of two; the next is cut off inside
    // a string. Together with the absent file they fail at three different stages.
    root.put("ui/broken.ExportJson", R"({"root": {"type": "Panel", "size": [1]}})");
    root.put("ui/truncated.ExportJson", R"({"root": {"type": "Pan)");
    for (const char* name :
         {"res/ui/none.ExportJson", "res/ui/broken.ExportJson", "res/ui/truncated.ExportJson"}) {
        SCOPED_TRACE(name);
        // A new capture for each file, so the count of one applies to that file alone.
        LogCapture logs;
        EXPECT_FALSE(loadLayout(name));
        EXPECT_EQ(logs.lines().size(), 1u);
    }
}

// Unlike a malformed file, a missing picture doesn't stop the load: the tree is built and the gaps
// are logged.
TEST_F(LayoutBuilder, AMissingFrameOrSheetShowsNothingAndSaysSo) {
    root.put("ui/gaps.ExportJson",
             R"({"sheets": ["res/ui/nosheet.plist"], "root": {"type": "Panel", "children": [
                 {"type": "Image", "name": "a", "frame": "sample/none.png"},
                 {"type": "Image", "name": "b", "frame": "sample/none.png", "size": [5, 6]}]}})");
    LogCapture logs;
    RefPtr<Widget> w = loadLayout("res/ui/gaps.ExportJson");
    ASSERT_TRUE(w);
    EXPECT_EQ(logs.count("nosheet.plist"), 1);
    // One line for each widget that asks for the frame, even though both name the same one.
    EXPECT_EQ(logs.count("sample/none.png"), 2);
    // With neither a frame nor a size in the file there is nothing to measure; the second widget
    // keeps the size its file gives.
    EXPECT_EQ(findWidget<Picture>(w.get(), "a")->contentSize(), (Size{0, 0}));
    EXPECT_EQ(findWidget<Picture>(w.get(), "b")->contentSize(), (Size{5, 6}));
}

TEST_F(LayoutBuilder, TheBuiltScreenAnswersTapsAndDrags) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    RefPtr<Widget> screen = loadLayout("res/ui/sample.ExportJson");
    ASSERT_TRUE(screen);
    scene->addChild(screen);
    // Half the content size is the middle in the widget's own space, whatever its anchor. The
    // position is worked out at each call, and the name must belong to a widget on the screen.
    auto centre = [&](const char* name) {
        Widget* w = findWidget(screen.get(), name);
        Size s = w->contentSize();
        return w->convertToWorldSpace({s.width / 2, s.height / 2});
    };

    int closed = 0;
    findWidget(screen.get(), "Button_close")->setTouchHandler([&](Widget*, TouchPhase p) {
        // A tap is heard as a begin and an end, so counting only the end gives one per tap.
        if (p == TouchPhase::Ended) ++closed;
    });
    h.tap(centre("Button_close"));
    EXPECT_EQ(closed, 1);

    auto* check = findWidget<CheckBox>(screen.get(), "CheckBox_music");
    h.tap(centre("CheckBox_music"));
    // The file builds the box ticked, so the first tap clears it.
    EXPECT_FALSE(check->isSelected());

    // The row's button inside the list answers a tap; a drag from it does not tap it.
    int gotoTaps = 0;
    findWidget(screen.get(), "Panel_goto")->setTouchHandler([&](Widget*, TouchPhase p) {
        if (p == TouchPhase::Ended) ++gotoTaps;
    });
    Vec2 go = centre("Panel_goto");
    h.tap(go);
    EXPECT_EQ(gotoTaps, 1);
    h.touchBegin(0, go);
    h.touchMove(0, go + Vec2(0, -40));
    h.touchEnd(0, go + Vec2(0, -40));
    EXPECT_EQ(gotoTaps, 1);

    // A tap on the popup's panel is swallowed there; beside it nothing takes it.
    auto listener = makeRef<TouchListener>();
    int below = 0;
    // Counts the touch, then claims it by returning true.
    listener->onBegan = [&](const Touch&) { return ++below, true; };
    scene->addTouchListener(listener);
    h.tap({200, 120});
    EXPECT_EQ(below, 0);
    // The root panel is 960 by 640 and covers this point too, so the listener hears the tap only
    // because the root takes no touches.
    h.tap({100, 50});
    EXPECT_EQ(below, 1);
}

TEST_F(LayoutBuilder, TheSampleScreenDraws) {
    auto r = createRenderer(nullptr, 960, 640);
    ASSERT_TRUE(r);
    Renderer::setCurrent(r.get());
    RefPtr<Widget> screen = loadLayout("res/ui/sample.ExportJson");
    ASSERT_TRUE(screen);
    r->beginFrame({0, 0, 0, 255});
    // Drawn without a scene, under an identity transform and at full opacity, so layout
    // coordinates are screen coordinates.
    screen->visit(r.get(), Affine::identity(), 255);
    r->endFrame();
    std::string png = root.file("sample.png");
    ASSERT_TRUE(r->saveScreenshot(png));
    // Layout y runs upwards and picture rows run downwards: y 110 is read from row 529.
    auto at = [&](float x, float y) { return pixelAt(png, int(x), 639 - int(y)); };

    // The popup's panel (180..780 x 100..540): its colour at opacity 180 over black.
    Rgba8 bg = at(200, 110);
    // 107 * 180 / 255 comes to 75 and, for blue, 126 * 180 / 255 to 88; the tolerance of 2 absorbs
    // rounding in the blend.
    EXPECT_NEAR(bg.g, 107 * 180 / 255, 2);
    EXPECT_NEAR(bg.b, 126 * 180 / 255, 2);
    EXPECT_EQ(at(100, 50), (Rgba8{0, 0, 0, 255}));
    // The title and the button show their frames.
    EXPECT_EQ(at(480, 510), kBlue);
    EXPECT_EQ(at(750, 510), kGreen);
    // The bar (430..530 x 390..410) shows 40 percent from its right edge: 490..530.
    EXPECT_EQ(at(525, 400), kRed);
    EXPECT_EQ(at(495, 400), kRed);
    // Five to the left of the edge at 490, as the check before is five to the right, so a fill
    // that is off by more than that fails.
    EXPECT_NE(at(485, 400), kRed);
    EXPECT_NE(at(435, 400), kRed);
    // The check box shows its tick over the box.
    EXPECT_EQ(at(720, 400), kGreen);
    // The tick is 20 wide in a box of 30, which leaves a rim of 5 when centred. This point lies in
    // the rim, where the box must still show.
    EXPECT_EQ(at(708, 388), kBlue);
}

}  // namespace
}  // namespace engine
