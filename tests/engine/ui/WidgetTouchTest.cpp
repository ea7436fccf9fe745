// Widget touches on the headless harness: phases, swallowing, hit tests in the widget's own
// space, hidden and disabled ancestors, clipping, and handlers that remove their widget.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

// Records every phase a widget's handler hears.
struct Phases {
    std::vector<int> seen;
    std::vector<Widget*> senders;
    TouchHandler handler() {
        return [this](Widget* sender, TouchPhase phase) {
            seen.push_back(static_cast<int>(phase));
            senders.push_back(sender);
        };
    }
};

RefPtr<Button> button(Size size, Vec2 at) {
    auto b = Button::create();
    b->setCustomSize(size);
    b->setPosition(at);
    return b;
}

class WidgetTouch : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = h().runScene();
    }
    RefPtr<Scene> scene;
};

TEST_F(WidgetTouch, PhasesOfTapsDragsAndCancels) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        bool systemCancel;
        std::vector<int> phases;
    };
    // The button covers (450..550, 300..340).
    const Case cases[] = {
        {"tap", {}, {500, 320}, false, {0, 2}},
        {"moved inside", {{510, 325}, {520, 330}}, {520, 330}, false, {0, 1, 1, 2}},
        {"released outside", {{700, 320}}, {700, 320}, false, {0, 1, 3}},
        {"out and back in", {{700, 320}, {500, 320}}, {500, 320}, false, {0, 1, 1, 2}},
        {"cancelled by the system", {}, {500, 320}, true, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = button({100, 40}, {500, 320});
        scene->addChild(b);
        Phases p;
        b->setTouchHandler(p.handler());
        h().touchBegin(0, {500, 320});
        EXPECT_TRUE(b->isPressed());
        for (Vec2 m : c.moves) h().touchMove(0, m);
        if (c.systemCancel) {
            h().touchCancel(0, c.release);
        } else {
            h().touchEnd(0, c.release);
        }
        EXPECT_EQ(p.seen, c.phases);
        for (Widget* s : p.senders) EXPECT_EQ(s, b.get());
        EXPECT_FALSE(b->isPressed());
        b->removeFromParent();
    }
}

TEST_F(WidgetTouch, ClaimedTouchesAreSwallowedAndUntouchableWidgetsAreTransparent) {
    int below = 0;
    auto listener = makeRef<TouchListener>();
    listener->onBegan = [&](const Touch&) {
        ++below;
        return true;
    };
    scene->addTouchListener(listener);

    auto lower = button({200, 200}, {500, 320});
    Phases lowerPhases;
    lower->setTouchHandler(lowerPhases.handler());
    scene->addChild(lower);
    // Drawn above the lower button: a widget with no handler still swallows.
    auto upper = Panel::create();
    upper->setContentSize({100, 100});
    upper->setPosition(450, 270);
    upper->setTouchEnabled(true);
    scene->addChild(upper);

    h().tap({500, 320});
    EXPECT_TRUE(lowerPhases.seen.empty());
    EXPECT_EQ(below, 0);

    upper->setTouchEnabled(false);
    h().tap({500, 320});
    EXPECT_EQ(lowerPhases.seen, (std::vector<int>{0, 2}));

    // Outside both buttons the touch reaches the scene's listener.
    h().tap({100, 100});
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTouch, HitTestInTheWidgetsOwnSpace) {
    // A mirrored, scaled, rotated parent: the button's area moves with it.
    auto holder = makeRef<Node>();
    holder->setPosition(480, 320);
    holder->setScale(-2, 1.5f);
    scene->addChild(holder);
    auto b = button({40, 20}, {50, 0});  // local box (30..70, -10..10)
    holder->addChild(b);
    Phases p;
    b->setTouchHandler(p.handler());

    struct Probe {
        Vec2 world;
        bool hit;
    };
    // Mirrored and doubled in x: local x 30..70 lies at world 480-140 .. 480-60.
    const Probe probes[] = {
        {{380, 320}, true},  {{345, 334}, true},  {{580, 320}, false},
        {{380, 340}, false}, {{330, 320}, false},
    };
    for (const Probe& pr : probes) {
        SCOPED_TRACE(testing::Message() << pr.world.x << "," << pr.world.y);
        p.seen.clear();
        h().tap(pr.world);
        EXPECT_EQ(!p.seen.empty(), pr.hit);
    }

    holder->setScale(1);
    holder->setRotation(90);  // clockwise: local +x points down the screen
    p.seen.clear();
    h().tap({480, 270});
    EXPECT_EQ(p.seen, (std::vector<int>{0, 2}));
    p.seen.clear();
    h().tap({530, 320});
    EXPECT_TRUE(p.seen.empty());
}

TEST_F(WidgetTouch, HiddenOrDisabledAncestorsStopTouches) {
    struct Case {
        const char* what;
        bool visible, enabled, plainVisible;
        bool hit;
    };
    const Case cases[] = {
        {"all shown and enabled", true, true, true, true},
        {"hidden panel", false, true, true, false},
        {"disabled panel", true, false, true, false},
        {"hidden plain node above", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plain = makeRef<Node>();
        auto panel = Panel::create();  // not touch-enabled: only an ancestor
        panel->setContentSize({960, 640});
        auto b = button({100, 100}, {500, 300});
        plain->addChild(panel);
        panel->addChild(b);
        scene->addChild(plain);
        Phases p;
        b->setTouchHandler(p.handler());
        panel->setVisible(c.visible);
        panel->setEnabled(c.enabled);
        plain->setVisible(c.plainVisible);
        h().tap({500, 300});
        EXPECT_EQ(!p.seen.empty(), c.hit);
        plain->removeFromParent();
    }
}

TEST_F(WidgetTouch, DisablingTheWidgetItselfOrItsTouchFlag) {
    auto b = button({100, 100}, {500, 300});
    scene->addChild(b);
    Phases p;
    b->setTouchHandler(p.handler());
    b->setEnabled(false);
    h().tap({500, 300});
    b->setEnabled(true);
    b->setTouchEnabled(false);
    h().tap({500, 300});
    EXPECT_TRUE(p.seen.empty());
    b->setTouchEnabled(true);
    h().tap({500, 300});
    EXPECT_EQ(p.seen, (std::vector<int>{0, 2}));
}

TEST_F(WidgetTouch, SettingAHandlerReplacesTheOldOne) {
    auto b = button({100, 100}, {500, 300});
    scene->addChild(b);
    Phases first, second;
    b->setTouchHandler(first.handler());
    b->setTouchHandler(second.handler());
    h().tap({500, 300});
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (std::vector<int>{0, 2}));

    // A handler that replaces itself while it runs finishes its own run.
    int calls = 0;
    b->setTouchHandler([&](Widget* w, TouchPhase) {
        ++calls;
        w->setTouchHandler(nullptr);
    });
    h().tap({500, 300});
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTouch, AHandlerMayRemoveItsOwnWidget) {
    auto popup = Panel::create();
    popup->setContentSize({960, 640});
    auto close = button({100, 100}, {500, 300});
    popup->addChild(close);
    scene->addChild(popup);
    int ended = 0;
    close->setTouchHandler([&](Widget* sender, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        ++ended;
        sender->parent()->removeFromParent();  // the popup, and the button with it
    });
    Widget* raw = close.get();
    close = nullptr;
    popup = nullptr;  // only the scene holds them now
    (void)raw;
    h().tap({500, 300});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene->childCount(), 0u);
    h().step(2);
}

TEST_F(WidgetTouch, ATouchLostWhileOutOfTheSceneIsForgotten) {
    auto b = button({100, 100}, {500, 300});
    scene->addChild(b);
    Phases p;
    b->setTouchHandler(p.handler());
    h().touchBegin(0, {500, 300});
    b->removeFromParent(false);  // taken out while pressed: the release never reaches it
    h().touchEnd(0, {500, 300});
    scene->addChild(b);
    p.seen.clear();
    h().tap({500, 300});
    EXPECT_EQ(p.seen, (std::vector<int>{0, 2}));
}

TEST_F(WidgetTouch, CheckBoxTicksOnTapsOnly) {
    auto box = CheckBox::create();
    box->setCustomSize({40, 40});
    box->setPosition(500, 300);
    scene->addChild(box);
    std::vector<CheckBox::Event> events;
    box->setCheckHandler([&](CheckBox* sender, CheckBox::Event e) {
        EXPECT_EQ(sender, box.get());
        events.push_back(e);
    });
    h().tap({500, 300});
    EXPECT_TRUE(box->isSelected());
    h().tap({505, 305});
    EXPECT_FALSE(box->isSelected());
    // Dragged off before release: no change.
    h().touchBegin(0, {500, 300});
    h().touchEnd(0, {700, 300});
    box->setSelected(true);  // from code: no event
    EXPECT_EQ(events, (std::vector<CheckBox::Event>{CheckBox::Event::Selected,
                                                    CheckBox::Event::Unselected}));
    EXPECT_TRUE(box->isSelected());
}

class ScrollTouch : public WidgetTouch {
protected:
    // A vertical list (100..300 x 100..400) of five 100-high touch panels, 10 apart.
    void SetUp() override {
        WidgetTouch::SetUp();
        list = ListView::create();
        list->setContentSize({200, 300});
        list->setPosition(100, 100);
        list->setItemsMargin(10);
        auto model = Panel::create();
        model->setContentSize({200, 100});
        model->setTouchEnabled(true);
        list->setItemModel(model);
        for (int i = 0; i < 5; ++i) {
            Widget* item = list->pushBackDefaultItem();
            item->setTag(i);
            item->setTouchHandler(phases[i].handler());
        }
        scene->addChild(list);
    }
    RefPtr<ListView> list;
    Phases phases[5];
};

TEST_F(ScrollTouch, ADragOnAnItemBecomesAScrollAndCancelsTheItem) {
    float top = list->offset();
    h().touchBegin(0, {200, 350});  // item 0
    h().touchMove(0, {200, 355});   // within the small distance: still the item's
    EXPECT_EQ(list->offset(), top);
    h().touchMove(0, {200, 400});  // past it: the list takes over
    EXPECT_EQ(phases[0].seen, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(list->offset(), top + 50);
    h().touchMove(0, {200, 430});
    h().touchEnd(0, {200, 430});
    EXPECT_EQ(phases[0].seen, (std::vector<int>{0, 1, 3}));  // nothing after the cancel
    EXPECT_EQ(list->offset(), top + 80);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(phases[i].seen.empty());

    // A tap on the list's own background, in the gap between items 0 and 1, neither scrolls
    // it nor reaches an item.
    h().tap({200, 375});
    EXPECT_EQ(list->offset(), top + 80);
    EXPECT_TRUE(phases[1].seen.empty());
}

TEST_F(ScrollTouch, ADragLostWhileOutOfTheSceneIsForgotten) {
    h().touchBegin(0, {200, 350});
    h().touchMove(0, {200, 400});  // the list has taken it over
    list->removeFromParent(false);
    h().touchEnd(0, {200, 400});
    scene->addChild(list);
    float at = list->offset();
    phases[0].seen.clear();
    h().tap({200, 370});  // item 0, now at 350..400
    EXPECT_EQ(phases[0].seen, (std::vector<int>{0, 2}));
    h().touchBegin(0, {200, 370});
    h().touchMove(0, {200, 400});
    h().touchEnd(0, {200, 400});
    EXPECT_EQ(list->offset(), at + 30);
}

// The list follows the finger that began its drag on item 0; another, on the list's own
// background (the gap below item 0) or on item 1, moves nothing.
TEST_F(ScrollTouch, TheListFollowsOneFinger) {
    for (Vec2 second : {Vec2(200, 345), Vec2(200, 250)}) {
        SCOPED_TRACE(second.y);
        list->setOffset(list->minOffset());
        const float top = list->offset();
        h().touchBegin(0, {200, 350});
        h().touchMove(0, {200, 400});  // item 0 moves up to 350..450
        h().touchBegin(1, second);
        h().touchMove(1, second + Vec2(0, 100));
        EXPECT_EQ(list->offset(), top + 50);
        h().touchMove(0, {200, 420});
        h().touchEnd(1, second + Vec2(0, 100));
        EXPECT_EQ(list->offset(), top + 70);
        EXPECT_TRUE(list->isDragging());
        h().touchEnd(0, {200, 420});
        EXPECT_FALSE(list->isDragging());
    }
}

TEST_F(ScrollTouch, TheListScrollsWithinItsBounds) {
    // Five items of 100 with four gaps of 10: 540 high, 300 shown.
    EXPECT_EQ(list->minOffset(), 300 - 540);
    EXPECT_EQ(list->maxOffset(), 0);
    EXPECT_EQ(list->offset(), list->minOffset());  // the first item shown at the top
    h().touchBegin(0, {200, 150});
    h().touchMove(0, {200, 600});
    h().touchEnd(0, {200, 600});
    EXPECT_EQ(list->offset(), 0);  // the last item at the bottom, no further
    h().touchBegin(0, {200, 380});
    h().touchMove(0, {200, 0});
    h().touchEnd(0, {200, 0});
    EXPECT_EQ(list->offset(), list->minOffset());
}

TEST_F(ScrollTouch, ItemsOutsideTheClipTakeNoTouches) {
    // Item 3 lies below the view's bottom edge at first (its box 70 .. -30 in the list).
    auto under = button({100, 100}, {200, 50});  // below the list, outside its rectangle
    Phases underPhases;
    under->setTouchHandler(underPhases.handler());
    scene->addChild(under, -1);
    h().tap({200, 60});
    EXPECT_TRUE(phases[3].seen.empty());
    EXPECT_EQ(underPhases.seen, (std::vector<int>{0, 2}));
    // Scrolled into view, it answers.
    list->setOffset(list->maxOffset());
    Vec2 centre = list->item(3)->convertToWorldSpace({100, 50});
    h().tap(centre);
    EXPECT_EQ(phases[3].seen, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace engine
