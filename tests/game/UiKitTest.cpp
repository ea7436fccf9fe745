// The shared UI kit on the headless harness: the popup base's show, modal mask and pop-in, the
// message box's layout and closing, and the timing of the text and reward toasts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/input/KeyListener.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldRect.h"
#include "ui/Base.h"
#include "ui/GoldPop.h"
#include "ui/TextLayer.h"
#include "util/ShowGoods.h"
#include "util/ShowTip.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// The texts of every label below a node, depth-first.
void collectTexts(const engine::Node* n, std::vector<std::string>& out) {
    // Each child's own text comes before those below it, and the node passed in is not looked at
    // itself. The tests compare whole lists, so they fix the order of the children too.
    for (const auto& c : n->children()) {
        if (auto* l = dynamic_cast<const engine::Label*>(c.get())) out.push_back(l->string());
        collectTexts(c.get(), out);
    }
}
std::vector<std::string> texts(const engine::Node* n) {
    std::vector<std::string> out;
    collectTexts(n, out);
    return out;
}

template <typename T>
std::vector<T*> childrenOf(const engine::Node* n) {
    // Direct children only. The cast also accepts types derived from T, so asking for Panel counts
    // whatever panels stand there, masks included.
    std::vector<T*> out;
    for (const auto& c : n->children())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// World centre of a widget.
Vec2 centre(const engine::Node* n) {
    // Half the content size in the node's own coordinates, turned into world ones: for TestPopup's
    // layout, local (100, 50). Neither the node's anchor nor its parents' offsets need handling by
    // the caller.
    engine::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

struct UiFixture : engine::test::HeadlessTest {
    RefPtr<engine::Scene> scene;
    void SetUp() override {
        HeadlessTest::SetUp();
        // This flag is a global and outlives the scene: left true by an earlier test, it would
        // make ShowTip() drop this test's toast.
        isShowTip = false;
        engine::FrameCache::instance().addSheet("res/ui/img/map.plist");
        engine::FrameCache::instance().addSheet("res/ui/img/gift2.plist");
        scene = h().runScene();
    }
    void TearDown() override {
        // The scene is let go of while the harness still exists; the base class's TearDown comes
        // last.
        scene = nullptr;
        HeadlessTest::TearDown();
    }
};

// A popup with a touch-enabled layout of its own at z-order 2, as the game's popups have.
struct TestPopup : Base {
    engine::Panel* layout = nullptr;
    int taps = 0;
    TestPopup() {
        auto l = engine::Panel::create();
        l->setContentSize({200, 100});
        l->setPosition(380, 270);
        l->setTouchEnabled(true);
        l->setTouchHandler([this](engine::Widget*, engine::TouchPhase p) {
            if (p == engine::TouchPhase::Ended) ++taps;
        });
        // Order 2 lies above the mask, which showModal() adds at 0, so the layout gets a touch
        // first. It covers x 380 to 580 and y 270 to 370; a tap at (30, 30) therefore falls on the
        // mask.
        addChild(l, 2);
        layout = l.get();
    }
};

}  // namespace

TEST_F(UiFixture, BaseLogsItsHooksAndShowSwitchesAllThree) {
    auto base = engine::makeRef<Base>();
    EXPECT_TRUE(h().log().contains("[Base:ctor]: ==============="));
    scene->addChild(base);
    EXPECT_TRUE(h().log().contains("[Base:onEnter]:================="));
    base->Show(false);
    EXPECT_FALSE(base->isVisible());
    EXPECT_FALSE(base->isEnabled());
    EXPECT_FALSE(base->isTouchEnabled());
    base->Show(true);
    EXPECT_TRUE(base->isVisible() && base->isEnabled() && base->isTouchEnabled());
    base->Close();
    EXPECT_TRUE(h().log().contains("[Base:onExit]:================="));
    EXPECT_EQ(base->parent(), nullptr);
}

TEST_F(UiFixture, InvisibleMaskBlocksTouchesAndATapOnItCloses) {
    auto popup = engine::makeRef<TestPopup>();
    scene->addChild(popup, 10);
    popup->showModal();
    ASSERT_NE(popup->_mask, nullptr);
    EXPECT_EQ(popup->_mask->backgroundColorOpacity(), 0);
    EXPECT_EQ(popup->_mask->localZOrder(), 0);

    h().tap(centre(popup->layout));  // the layout above the mask takes its own taps
    EXPECT_EQ(popup->taps, 1);
    EXPECT_EQ(popup->parent(), scene.get());

    engine::Panel* first = popup->_mask;
    popup->showModal();  // no second mask
    EXPECT_EQ(popup->_mask, first);
    EXPECT_EQ(childrenOf<engine::Panel>(popup.get()).size(), 2u);

    h().tap({30, 30});
    EXPECT_EQ(popup->parent(), nullptr);
}

// A handler that closes a popup and then goes on using it (as the pause and revive dialogs
// do) finds it alive until its event has been handled, whatever dispatched the event; the
// popup is gone after that frame. Only the scene holds each popup here.
TEST_F(UiFixture, AClosedPopupLivesUntilTheEventThatClosedItIsHandled) {
    struct Row {
        const char* by;
        std::function<void(TestPopup*, std::function<void()>)> closeFrom;
    };
    const std::vector<Row> rows = {
        {"a tap on its own button",
         [&](TestPopup* p, std::function<void()> handler) {
             p->layout->setTouchHandler([handler](engine::Widget*, engine::TouchPhase phase) {
                 if (phase == engine::TouchPhase::Ended) handler();
             });
             h().tap(centre(p->layout));
         }},
        {"a key heard by the scene",
         [&](TestPopup*, std::function<void()> handler) {
             auto keys = engine::makeRef<engine::KeyListener>();
             keys->onKeyReleased = [handler](engine::KeyCode) { handler(); };
             scene->addKeyListener(keys);
             h().key(engine::keys::Return);
             // Removed at once, since its handler holds a raw pointer to this row's popup and
             // would run again on a later key press.
             scene->removeKeyListener(keys.get());
         }},
        {"a call run by the scene",
         [&](TestPopup*, std::function<void()> handler) {
             scene->runAction(engine::call(handler));
             h().step();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.by);
        auto made = engine::makeRef<TestPopup>();
        scene->addChild(made, 10);
        made->showModal();
        TestPopup* popup = made.get();
        // After made is cleared, the scene's child list holds the only strong reference; the weak
        // pointer watches for the end of the popup without prolonging it. Close() then takes it
        // out of the scene, so the later Show() and the write to taps would touch freed memory if
        // nothing held the popup until the event was over.
        engine::WeakPtr<TestPopup> gone(popup);
        made = nullptr;
        bool ranToTheEnd = false;
        row.closeFrom(popup, [popup, &ranToTheEnd] {
            popup->Close();
            EXPECT_EQ(popup->parent(), nullptr);
            popup->Show(false);
            popup->taps += 1;
            ranToTheEnd = true;
        });
        EXPECT_TRUE(ranToTheEnd);
        EXPECT_TRUE(gone.expired());
    }
}

// A popup closed outside any event is let go of by the next frame.
TEST_F(UiFixture, APopupClosedOutsideAFrameGoesWithTheNext) {
    auto made = engine::makeRef<TestPopup>();
    scene->addChild(made, 10);
    engine::WeakPtr<TestPopup> gone(made.get());
    made->Close();
    made = nullptr;
    // Both known owners have let go by now, the scene through Close() and the test through made,
    // yet the popup has to be there until the next frame runs.
    EXPECT_FALSE(gone.expired());
    h().step();
    EXPECT_TRUE(gone.expired());
}

TEST_F(UiFixture, DimmedMaskWithDisclickIgnoresTapsOutside) {
    // Something below the popup that would see a tap that got through.
    auto below = engine::Panel::create();
    // Covers the whole 960 by 640 design area, so a tap at any point that the mask let pass would
    // be counted.
    below->setContentSize({960, 640});
    below->setTouchEnabled(true);
    int belowTaps = 0;
    below->setTouchHandler([&](engine::Widget*, engine::TouchPhase p) {
        if (p == engine::TouchPhase::Ended) ++belowTaps;
    });
    scene->addChild(below, 1);

    auto popup = engine::makeRef<TestPopup>();
    scene->addChild(popup, 10);
    popup->showModal(true, true);
    EXPECT_EQ(popup->_mask->backgroundColorOpacity(), 100);
    h().tap({30, 30});
    EXPECT_EQ(popup->parent(), scene.get());
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(UiFixture, ShowModalMovesTheBaseWidgetUnderTheMask) {
    auto popup = engine::makeRef<Base>();
    auto w = engine::Panel::create();
    popup->addChild(w);
    // _widget must be set before showModal(), which takes the widget from the popup and makes it a
    // child of the mask.
    popup->_widget = w.get();
    popup->showModal();
    EXPECT_EQ(w->parent(), popup->_mask);
}

TEST_F(UiFixture, PopInGrowsFromTheCentreAndAShowAgainStartsItOver) {
    auto panel = engine::Panel::create();
    panel->setContentSize({200, 100});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    Base::popIn(panel.get(), 1.1f, 0.2, 0.1);
    EXPECT_EQ(panel->anchorPoint(), Vec2(0.5f, 0.5f));
    // Moving the anchor from the corner to the centre shifts the position by half the size: (100,
    // 100) plus (100, 50) gives (200, 150).
    EXPECT_EQ(panel->position(), Vec2(200, 150));  // drawn where it was
    EXPECT_FLOAT_EQ(panel->scaleX(), 0.1f);
    h().runFor(0.2);
    EXPECT_FLOAT_EQ(panel->scaleX(), 1.1f);

    // An unrelated action shows that popIn() stops only its own. The move has not been stepped
    // yet, so the position must still be (200, 150); adding half the size a second time would give
    // (300, 200).
    panel->runAction(engine::moveBy(1, {10, 0}));
    Base::popIn(panel.get());
    EXPECT_FLOAT_EQ(panel->scaleX(), 0.1f);
    EXPECT_EQ(panel->position(), Vec2(200, 150));
    EXPECT_EQ(panel->numberOfRunningActions(), 2u);  // the first pop-in stopped, the move not
    h().runFor(0.1);
    // With the default arguments the panel passes its final size, reaching 1.05 after 0.1 s, and
    // is back at 1 by 0.25 s. The move lasts 1 s and is then the one action left.
    EXPECT_FLOAT_EQ(panel->scaleX(), 1.05f);
    h().runFor(0.15);
    EXPECT_FLOAT_EQ(panel->scaleX(), 1.0f);
    EXPECT_EQ(panel->numberOfRunningActions(), 1u);

    Base::popIn(nullptr);  // a layout without the panel
}

TEST_F(UiFixture, MessageBoxWithDefaultsShowsOneCentredButton) {
    auto box = GoldPop::create();
    scene->addChild(box, 100);
    EXPECT_EQ(texts(box.get()), (std::vector<std::string>{"确定", "系统提示"}));
    EXPECT_EQ(box->panel()->contentSize().width, 390);
    EXPECT_EQ(box->panel()->position(), Vec2(285, 212.5f));
    EXPECT_EQ(box->panel()->backgroundColorOpacity(), 180);
    EXPECT_EQ(box->mask()->localZOrder(), 2);
    EXPECT_EQ(box->rightButton()->position(), Vec2(145, 25));
    EXPECT_FALSE(box->leftButton()->isVisible());

    bool closed = false;
    box->setOnClosed([&] { closed = true; });
    // The point lies 20 right of and 199.5 above the panel's corner, well over the buttons at y
    // 25. The panel has to take the tap itself; on the mask it would close the box.
    h().tap({305, 412});  // the panel outside the buttons
    EXPECT_EQ(box->parent(), scene.get());
    h().tap(centre(box->rightButton()));
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_TRUE(closed);
}

TEST_F(UiFixture, MessageBoxButtonsRunTheirOptionThenClose) {
    std::vector<std::string> ran;
    auto make = [&] {
        auto box =
            GoldPop::create(std::string("是否退出游戏?"),
                            std::vector<GoldPopOption>{{"确定", [&] { ran.push_back("yes"); }},
                                                       {"取消", [&] { ran.push_back("no"); }}});
        scene->addChild(box, 10);
        return box;
    };
    auto box = make();
    // The first option goes to the left button and the second to the right, but in the child order
    // the right button comes first, so its text leads the list.
    EXPECT_EQ(texts(box.get()), (std::vector<std::string>{"取消", "确定", "是否退出游戏?"}));
    EXPECT_EQ(box->leftButton()->position(), Vec2(45, 25));
    EXPECT_EQ(box->rightButton()->position(), Vec2(245, 25));
    h().tap(centre(box->leftButton()));
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
    EXPECT_EQ(box->parent(), nullptr);

    box = make();
    h().tap(centre(box->rightButton()));
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));

    box = make();
    h().tap({30, 30});  // the dim area: closes without an answer
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(ran.size(), 2u);

    // An empty list is not the same as no list: the default box gets its one button, this one gets
    // none.
    auto bare = GoldPop::create(std::nullopt, std::vector<GoldPopOption>{});
    EXPECT_FALSE(bare->leftButton()->isVisible());
    EXPECT_FALSE(bare->rightButton()->isVisible());
}

TEST_F(UiFixture, OneTextToastAtATime) {
    auto tips = [&] {
        std::vector<std::string> out;
        for (auto* p : childrenOf<engine::Panel>(scene.get())) {
            auto t = texts(p);
            out.insert(out.end(), t.begin(), t.end());
        }
        return out;
    };
    ShowTip("已经购买该礼包！");
    EXPECT_TRUE(isShowTip);
    h().runFor(0.2);
    // Dropped, not put in a queue: once the first toast is gone, no text is left.
    ShowTip("second");
    EXPECT_EQ(tips(), std::vector<std::string>{"已经购买该礼包！"});
    h().runFor(0.45);  // 0.65 s: still up (0.1 s pop-in + 0.6 s)
    EXPECT_TRUE(isShowTip);
    // Now at 0.75 s, past the 0.7 s that pop-in and display take together. The flag and the panel
    // must go together, or the next toast would be blocked or overlap.
    h().runFor(0.1);
    EXPECT_FALSE(isShowTip);
    EXPECT_TRUE(tips().empty());
    ShowTip("third", 2);
    EXPECT_EQ(tips(), std::vector<std::string>{"third"});
}

TEST_F(UiFixture, ATextToastGoneWithItsSceneFreesTheNext) {
    ShowTip("first");
    scene = h().runScene();  // replaced while the toast shows
    // The toast never reached its end, so the flag has to be cleared by its removal; otherwise no
    // toast could be shown in the new scene.
    EXPECT_FALSE(isShowTip);
    ShowTip("next");
    EXPECT_TRUE(isShowTip);
    EXPECT_EQ(childrenOf<engine::Panel>(scene.get()).size(), 1u);
}

TEST(ToastsWithoutAScene, DoNothingAndLeaveNothingStuck) {
    engine::test::Harness h;
    isShowTip = false;
    ShowTip("nobody");
    // With no running scene there is nothing that would later clear the flag, so ShowTip() must
    // not leave it set.
    EXPECT_FALSE(isShowTip);
    ShowGoods({"map/Gold.png", "金币", 5}, 0);
}

TEST_F(UiFixture, RewardToastsOfOneGrantAppearHalfASecondApart) {
    const std::string gold = "map/Gold.png";
    // Delays of 0, 0.5 and 1 s with counts 100, 200 and 300; the count later tells which toast is
    // which.
    for (int k = 0; k < 3; ++k) ShowGoods({gold, "金币", 100 * (k + 1)}, k * 0.5);
    auto count = [&] { return childrenOf<Congrats>(scene.get()).size(); };
    h().step();
    EXPECT_EQ(count(), 1u);
    EXPECT_TRUE(h().log().contains("···Congrats...\tmap/Gold.png"));
    auto* first = childrenOf<Congrats>(scene.get())[0];
    EXPECT_EQ(first->localZOrder(), 100);
    EXPECT_EQ(first->position(), Vec2(480, 320));
    EXPECT_EQ(texts(first), (std::vector<std::string>{"恭喜您获得：金币", "x100"}));
    h().runFor(0.5);
    EXPECT_EQ(count(), 2u);
    h().runFor(0.5);
    // 1.0 s: the first (0.9 s long) is gone, the second and third are up.
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(texts(childrenOf<Congrats>(scene.get())[1])[1], "x300");
    h().runFor(2);
    EXPECT_EQ(count(), 0u);
}

TEST_F(UiFixture, RewardToastLastsNineTenthsAndShowsZeroWithoutACount) {
    ShowGoods({"map/tool1.png", "必杀"}, 0);
    h().step();
    auto toasts = childrenOf<Congrats>(scene.get());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(texts(toasts[0])[1], "x0");
    engine::Node* image = toasts[0]->image();
    EXPECT_FLOAT_EQ(image->scale(), 0.1f);
    h().runFor(0.2);
    EXPECT_NEAR(image->scale(), 1.2f, 0.02f);
    h().runFor(0.6);
    EXPECT_NEAR(image->position().y, 80, 4);  // rising, fading
    EXPECT_LT(image->opacity(), 100);
    h().runFor(0.15);
    EXPECT_TRUE(childrenOf<Congrats>(scene.get()).empty());
}

// The toast rises across popups of its own navy: a panel under the icon and both lines keeps
// them readable over whatever text lies below.
TEST_F(UiFixture, RewardToastCarriesAPanelUnderItsIconAndBothLines) {
    // A long name and a six-digit count make both lines wide, so that a panel sized for short
    // texts would fail to cover them.
    ShowGoods({"map/Gold.png", "恭喜恭喜恭喜恭喜", 123456}, 0);
    h().runFor(0.45);  // popped in at full size
    auto toasts = childrenOf<Congrats>(scene.get());
    ASSERT_EQ(toasts.size(), 1u);
    engine::Node* image = toasts[0]->image();
    engine::Node* panel = nullptr;
    std::vector<engine::Node*> shown{image};
    for (const auto& c : image->children()) {
        if (dynamic_cast<engine::Label*>(c.get())) {
            shown.push_back(c.get());
        } else {
            // Fails on a second child that is not a label, so exactly one panel can be found.
            EXPECT_EQ(panel, nullptr);
            panel = c.get();
        }
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_LT(panel->localZOrder(), 0);  // drawn under the icon and the lines
    const engine::test::WorldRect under = engine::test::worldRectOf(*panel);
    for (engine::Node* n : shown) {
        const engine::test::WorldRect r = engine::test::worldRectOf(*n);
        EXPECT_LE(under.x0, r.x0);
        EXPECT_LE(under.y0, r.y0);
        EXPECT_GE(under.x1, r.x1);
        EXPECT_GE(under.y1, r.y1);
    }
}

TEST_F(UiFixture, RewardToastOfAReplacedSceneNeverShows) {
    ShowGoods({"map/Gold.png", "金币", 1}, 0.5);
    scene = h().runScene();
    h().runFor(1);
    EXPECT_TRUE(childrenOf<Congrats>(scene.get()).empty());
    // The log line comes with a toast being shown, so its absence rules out one that appeared and
    // left within the second.
    EXPECT_FALSE(h().log().contains("···Congrats..."));
}

TEST_F(UiFixture, TextLayerLoadsItsLayoutAboveTheMask) {
    auto layer = engine::makeRef<TextLayer>();
    ASSERT_TRUE(layer->m_widget);
    EXPECT_EQ(layer->m_widget->localZOrder(), 2);
    EXPECT_NE(layer->m_widget->findDescendant("Label_text"), nullptr);
}

TEST_F(UiFixture, ALayoutThatCannotBeLoadedIsLoggedAndLeftOut) {
    auto base = engine::makeRef<Base>();
    // A missing layout must not stop the popup: the caller gets null, the log line starts with the
    // tag passed in, and no half-built child stays behind.
    EXPECT_EQ(base->addLayout("res/ui/NoSuchLayout.ExportJson", 2, "[Test]"), nullptr);
    EXPECT_TRUE(h().log().contains("[Test]: 布局加载失败"));
    EXPECT_TRUE(base->children().empty());
}
