// Touch dispatch (topmost first, claim and ownership, several fingers, listeners with their
// node's priority) and key dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;
using Journal = std::vector<std::string>;

// Builds one journal line, such as "button began 1" for finger 1.
std::string entry(const std::string& who, const char* phase, const Touch& t) {
    return who + " " + phase + " " + std::to_string(t.id);
}

// A widget as the UI layer will make them: claims touches that begin inside it.
class Pad : public Node {
public:
    // The rectangle is given in the parent's coordinates: its origin becomes the position and its
    // size the content size that the touches are tested against.
    Pad(std::string name, Journal* j, Rect r) : _j(j) {
        setName(std::move(name));
        setPosition(r.origin);
        setContentSize(r.size);
    }
    bool isTouchCandidate() const override { return touchEnabled; }
    bool touchBegan(const Touch& t) override {
        // Returning false without a journal entry lets the touch go on to whatever lies below.
        if (!hitTest(t.location)) return false;
        _j->push_back(entry(name(), "began", t));
        return true;
    }
    void touchMoved(const Touch& t) override { _j->push_back(entry(name(), "moved", t)); }
    void touchEnded(const Touch& t) override { _j->push_back(entry(name(), "ended", t)); }
    void touchCancelled(const Touch& t) override { _j->push_back(entry(name(), "cancelled", t)); }
    bool touchEnabled = true;

private:
    Journal* _j;
};

// With claim set to false the listener still records the began but declines it, so it shows up in
// the journal with no moved or ended after it. The lambdas copy the name and the journal pointer,
// so the journal has to outlive the listener.
RefPtr<TouchListener> claimingListener(const std::string& who, Journal* j, bool claim = true) {
    auto l = makeRef<TouchListener>();
    l->onBegan = [=](const Touch& t) {
        j->push_back(entry(who, "began", t));
        return claim;
    };
    l->onMoved = [=](const Touch& t) { j->push_back(entry(who, "moved", t)); };
    l->onEnded = [=](const Touch& t) { j->push_back(entry(who, "ended", t)); };
    l->onCancelled = [=](const Touch& t) { j->push_back(entry(who, "cancelled", t)); };
    return l;
}

class TouchTest : public HeadlessTest {
public:
    // Builds the scene from bottom to top by z: map 1, HUD 3, dim layer 4, popup 10. Tests may
    // call it again by hand, after TearDown(), to start from a fresh scene.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = h().runScene();
        // The map below, the HUD with its drag listener and a button, a dim layer that takes
        // nothing, and a hidden modal popup on top.
        map = makeRef<Layer>();
        map->addTouchListener(claimingListener("map", &j, false));
        scene->addChild(map, 1);
        hud = makeRef<Layer>();
        drag = claimingListener("drag", &j);
        hud->addTouchListener(drag);
        button = makeRef<Pad>("button", &j, Rect(800, 500, 100, 100));
        hud->addChild(button);
        behind = makeRef<Pad>("behind", &j, Rect(0, 0, 200, 200));
        hud->addChild(behind, -1);  // drawn below the HUD layer itself
        scene->addChild(hud, 3);
        scene->addChild(makeRef<ColorLayer>(Rgba8{0, 0, 0, 100}), 4);
        popup = makeRef<Pad>("popup", &j, Rect(0, 0, 960, 640));
        popup->setVisible(false);
        scene->addChild(popup, 10);
    }
    void TearDown() override { HeadlessTest::TearDown(); }
    // Hands out the entries so far and leaves the journal empty, so the next check sees only what
    // came after.
    Journal take() {
        Journal out;
        out.swap(j);
        return out;
    }

    // Pads and listeners write here through a raw pointer. As the first member it is destroyed
    // after the references below it.
    Journal j;
    RefPtr<Scene> scene;
    RefPtr<Layer> map, hud;
    RefPtr<TouchListener> drag;
    RefPtr<Pad> button, behind, popup;
};

// The claim made at began decides where a finger's later events go, whatever lies under it by
// then. Finger 1 ends up at (100, 100), inside the "behind" pad, yet the button gets the move and
// the cancel. Finger 2 keeps its own owner all the while, and its release leaves finger 1
// untouched.
TEST_F(TouchTest, TopmostClaimsAndTheOwnerAloneGetsTheRestWithSeveralFingers) {
    h().touchBegin(1, {850, 550});  // on the button
    h().touchBegin(2, {400, 300});  // on open ground: the HUD's drag listener
    h().touchMove(1, {100, 100});   // dragged off the button: still the button's
    h().touchMove(2, {410, 300});
    h().touchEnd(2, {410, 300});
    h().touchCancel(1, {100, 100});
    h().touchMove(2, {420, 300});  // ended: goes nowhere
    EXPECT_EQ(take(), (Journal{"button began 1", "drag began 2", "button moved 1", "drag moved 2",
                               "drag ended 2", "button cancelled 1"}));
}

TEST_F(TouchTest, PriorityFollowsDrawingOrder) {
    struct Case {
        std::string name;
        // Changes the fresh scene before the tap; it takes the fixture as an argument so that the
        // table can reach its nodes.
        std::function<void(TouchTest&)> setup;
        Vec2 at;
        Journal expected;
    };
    // A tap uses finger 0, hence the 0 in each entry. A lone "map began 0" means the touch got
    // down to the map, which declined it, so the release had no owner to go to. With the drag
    // listener disabled, (100, 100) reaches the "behind" pad, which still lies above the map
    // because its whole HUD does.
    std::vector<Case> cases = {
        {"the node's own listener comes after its children above it",
         [](TouchTest&) {},
         {850, 550},
         {"button began 0", "button ended 0"}},
        {"a negative-z child is below its parent's listener",
         [](TouchTest&) {},
         {100, 100},
         {"drag began 0", "drag ended 0"}},
        {"a disabled listener is skipped; the map below declines",
         [](TouchTest& t) { t.drag->setEnabled(false); },
         {100, 100},
         {"behind began 0", "behind ended 0"}},
        {"nothing claims: the touch is dropped",
         [](TouchTest& t) { t.drag->setEnabled(false); },
         {500, 300},
         {"map began 0"}},
        {"a visible modal popup swallows everything",
         [](TouchTest& t) { t.popup->setVisible(true); },
         {850, 550},
         {"popup began 0", "popup ended 0"}},
        {"a hidden subtree takes nothing",
         [](TouchTest& t) { t.hud->setVisible(false); },
         {850, 550},
         {"map began 0"}},
        {"a widget that is not touch-enabled is transparent",
         [](TouchTest& t) { t.button->touchEnabled = false; },
         {850, 550},
         {"drag began 0", "drag ended 0"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the fixture once, so each case first tears that down.
        // The set-up of the last case is left for the framework's own TearDown().
        TearDown();
        SetUp();
        c.setup(*this);
        h().tap(c.at);
        EXPECT_EQ(take(), c.expected);
    }
}

// The owner gets no cancelled call when its node leaves the scene; the touch just goes silent. The
// later tap at the same spot falls through to the map, which shows that the listener is no longer
// in the dispatch.
TEST_F(TouchTest, ListenersDetachWithCleanupAndOwnersThatLeaveGetNothingMore) {
    h().touchBegin(1, {400, 300});
    hud->removeFromParent();  // the drag listener's node leaves mid-touch
    h().touchMove(1, {410, 300});
    h().touchEnd(1, {410, 300});
    // The fixture's own references keep the HUD and the listener alive after the removal, so both
    // can still be asked about the link between them.
    EXPECT_EQ(drag->node(), nullptr);
    EXPECT_TRUE(hud->touchListeners().empty());
    h().tap({400, 300});
    EXPECT_EQ(take(), (Journal{"drag began 1", "map began 0"}));
}

// The old owner hears of the cancel before the new touch is offered to anyone, so no finger id has
// two owners at a time.
TEST_F(TouchTest, ABeganForAnIdStillDownCancelsTheOldTouch) {
    h().touchBegin(0, {850, 550});
    h().touchBegin(0, {400, 300});
    EXPECT_EQ(take(), (Journal{"button began 0", "button cancelled 0", "drag began 0"}));
}

TEST_F(HeadlessTest, KeysReachEveryEnabledListenerTopmostFirstAndBackIsEscape) {
    auto scene = h().runScene();
    Journal j;
    auto listen = [&](const std::string& who) {
        auto l = makeRef<KeyListener>();
        // The name is captured by value because the argument is a temporary that is gone once
        // listen() returns; the journal lives as long as the test.
        l->onKeyPressed = [&j, who](KeyCode k) { j.push_back(who + " down " + std::to_string(k)); };
        l->onKeyReleased = [&j, who](KeyCode k) { j.push_back(who + " up " + std::to_string(k)); };
        return l;
    };
    auto low = makeRef<Layer>(), top = makeRef<Layer>(), off = makeRef<Layer>();
    low->addKeyListener(listen("low"));
    top->addKeyListener(listen("top"));
    auto disabled = listen("off");
    // This layer gets the highest z, so it would be first in the journal if disabled listeners
    // were still asked.
    disabled->setEnabled(false);
    off->addKeyListener(disabled);
    top->setVisible(false);  // keys do not care about visibility
    scene->addChild(low, 1);
    scene->addChild(top, 2);
    scene->addChild(off, 3);
    EXPECT_EQ(keys::Back, keys::Escape);
    // One call sends a press and a release. Both listeners get the press before either gets the
    // release, and the upper layer does not keep the key from the lower one.
    h().key(keys::Back);
    EXPECT_EQ(j, (Journal{"top down 27", "low down 27", "top up 27", "low up 27"}));
    j.clear();
    // The variable still holds the layer, so its listener falls silent because the layer left the
    // scene and not because it was destroyed.
    top->removeFromParent();
    h().key(keys::Escape);
    EXPECT_EQ(j, (Journal{"low down 27", "low up 27"}));
}

}  // namespace
}  // namespace engine
