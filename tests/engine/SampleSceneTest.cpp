// A whole sample screen on the headless harness: a popup built from a layout file, the
// generated kill-bomb animation with its "Hurt" frame event over it, and the violent-mode
// particle burst. Taps and a page drag are answered, the effect and the burst end and remove
// themselves, and frames render to PNGs (kept in $SHOOTER_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "render/render_test_util.h"
#include "tests/support/Harness.h"
#include "tests/support/Pictures.h"

namespace engine {
namespace {

using render_test::FrameSpec;
using render_test::pixelAt;

std::string testData(const std::string& name) {
    const char* dir = std::getenv("SHOOTER_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : SHOOTER_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SampleScene : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The layout's own sheet in the temporary root; the effect and the burst come from
        // the generated resources.
        FileSystem::instance().setResourceRoots({root.path(), SHOOTER_GEN_RES_DIR});
        putSheet("ui/sample", 512, 128,
                 {{"sample/title.png", 0, 0, 200, 40, {0, 0, 255, 255}},
                  {"sample/close.png", 200, 0, 40, 40, {0, 255, 0, 255}},
                  {"sample/gold.png", 240, 0, 20, 20, {0, 255, 0, 255}},
                  {"sample/row.png", 0, 40, 260, 40, {0, 0, 255, 255}},
                  {"sample/bar.png", 260, 40, 100, 20, {255, 0, 0, 255}},
                  {"sample/box.png", 360, 40, 30, 30, {0, 0, 255, 255}},
                  {"sample/tick.png", 390, 40, 20, 20, {0, 255, 0, 255}}});
        putPng("ui/digits.png", 200, 28, {});
        root.put("ui/sample.ExportJson", testData("ui/sample.ExportJson"));
        SkeletonStore::instance().clear();
        ParticleSystem::clearCache();
    }
    void TearDown() override {
        SkeletonStore::instance().clear();
        ParticleSystem::clearCache();
        RenderTest::TearDown();
    }

    // Draws the running scene and keeps a copy when asked to.
    std::string shoot(test::Harness& h, const std::string& name) {
        const std::string png = root.file(name);
        EXPECT_TRUE(test::saveScreenshot(h, png));
        return png;
    }
};

TEST_F(SampleScene, LayoutArmatureAndParticlesPlayTogether) {
    AppOptions options = test::Harness::headlessOptions();
    options.screenshot = root.file("unused.png");  // gives the harness an offscreen renderer
    test::Harness h(options);
    RefPtr<Scene> scene = h.runScene();
    RefPtr<Widget> screen = loadLayout("res/ui/sample.ExportJson");
    ASSERT_TRUE(screen);
    scene->addChild(screen);

    // The kill bomb: "Hurt" at its frame, then it removes itself when "Kill" completes.
    ASSERT_TRUE(SkeletonStore::instance().addFile("res/effect/Kill/Kill.ExportJson"));
    std::vector<std::string> events;
    WeakPtr<Armature> kill;
    {
        RefPtr<Armature> a = Armature::create("Kill");
        kill = a;
        a->setPosition(480, 320);
        a->setFrameEventCallback([&](Armature*, const std::string& e, const std::string&) {
            events.push_back(e + "@" + std::to_string(h.app().frameCount()));
        });
        a->setCompleteCallback([&](Armature* self, const std::string& m) {
            events.push_back("done:" + m);
            self->removeFromParent();
        });
        scene->addChild(a, 10);
        a->play("Kill", PlayMode::Once);
    }
    const uint64_t start = h.app().frameCount();
    WeakPtr<ParticleSystem> burst;
    {
        RefPtr<ParticleSystem> p = ParticleSystem::create("res/effect/violent/cle_2_0.plist");
        burst = p;
        p->setPosition(480, 320);
        scene->addChild(p, 11);
    }

    // "Hurt" at frame 30 of the movement; the core flashes white there (beside the caption).
    ASSERT_TRUE(h.runUntil([&] { return !events.empty(); }, 2.0));
    EXPECT_EQ(events[0], "Hurt@" + std::to_string(start + 30));
    std::string png = shoot(h, "sample_scene_hurt.png");
    Rgba8 core = pixelAt(png, 480, 320 - 110);
    EXPECT_GT(core.r, 200) << "the bomb's core flashes white at its event";
    EXPECT_GT(core.g, 200);
    EXPECT_GT(core.b, 200);

    // Taps and drags go to the popup's widgets while the effect plays over them (it takes
    // no touches).
    auto centre = [&](const char* name) {
        Widget* w = findWidget(screen.get(), name);
        Size s = w->contentSize();
        return w->convertToWorldSpace({s.width / 2, s.height / 2});
    };
    int closed = 0;
    findWidget(screen.get(), "Button_close")->setTouchHandler([&](Widget*, TouchPhase p) {
        if (p == TouchPhase::Ended) ++closed;
    });
    h.tap(centre("Button_close"));
    EXPECT_EQ(closed, 1);
    auto* check = findWidget<CheckBox>(screen.get(), "CheckBox_music");
    h.tap(centre("CheckBox_music"));
    EXPECT_FALSE(check->isSelected());

    auto* pages = findWidget<PageView>(screen.get(), "PageView_map");
    ASSERT_TRUE(pages);
    for (int i = 0; i < 2; ++i) {
        RefPtr<Panel> page = Panel::create();
        page->setContentSize(pages->contentSize());
        pages->addPage(page);
    }
    int turns = 0;
    pages->setTurnHandler([&](PageView*) { ++turns; });
    const Vec2 from = centre("PageView_map");
    h.touchBegin(0, from);
    for (int i = 1; i <= 6; ++i) h.touchMove(0, from - Vec2(30.0f * i, 0));
    h.touchEnd(0, from - Vec2(180, 0));
    h.runFor(0.5);
    EXPECT_EQ(pages->currentPageIndex(), 1u);
    EXPECT_EQ(turns, 1);

    h.step(10);
    EXPECT_GT(burst.get() ? burst.get()->particleCount() : 0u, 20u);
    shoot(h, "sample_scene_kill.png");

    // Both end by themselves; the popup is as it was.
    ASSERT_TRUE(h.runUntil([&] { return kill.expired() && burst.expired(); }, 4.0));
    EXPECT_EQ(events.back(), "done:Kill");
    EXPECT_EQ(scene->childCount(), 1u);
    png = shoot(h, "sample_scene_after.png");
    // The popup's panel colour (0, 107, 126) at opacity 180 over black, away from its widgets.
    Rgba8 bg = pixelAt(png, 200, 639 - 110);
    EXPECT_NEAR(bg.g, 107 * 180 / 255, 2);
    EXPECT_NEAR(bg.b, 126 * 180 / 255, 2);
}

}  // namespace
}  // namespace engine
