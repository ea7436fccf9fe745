// The scene graph: drawing order, transforms, opacity, lookups, hooks and tree edits made from
// inside hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingRenderer.h"

namespace engine {
namespace {

using test::HeadlessTest;
using test::RecordingRenderer;

// A colour layer whose red component names it in the recorded quads.
RefPtr<ColorLayer> marker(uint8_t id) { return makeRef<ColorLayer>(Rgba8{id, 0, 0, 255}, 10, 10); }

// Draws the tree from the identity transform at full opacity and returns the red components in the
// order the quads were recorded, so the back of the picture comes first. Markers that emit no quad
// are simply absent.
std::vector<int> drawnIds(Node& root) {
    RecordingRenderer r;
    root.visit(&r, Affine::identity(), 255);
    std::vector<int> ids;
    for (auto& q : r.quads) ids.push_back(q.color.r);
    return ids;
}

TEST(NodeDrawing, OrderFollowsZThenInsertionAndNegativeZGoesBelowTheParent) {
    auto root = marker(1);
    auto a = marker(2), b = marker(3), c = marker(4), d = marker(5);
    root->addChild(a, 0);
    root->addChild(b, 0);   // same z: drawn after a
    root->addChild(c, -1);  // below the parent itself
    root->addChild(d, 2);
    // c at -1 comes before the root's own quad, then a and b at 0 in insertion order, then d at 2.
    EXPECT_EQ(drawnIds(*root), (std::vector<int>{4, 1, 2, 3, 5}));

    a->setLocalZOrder(3);  // changed after insertion: now on top
    d->setLocalZOrder(-2);
    // The new z values must take effect without adding the nodes again: d at -2, c at -1, the
    // root, b at 0, a at 3.
    EXPECT_EQ(drawnIds(*root), (std::vector<int>{5, 4, 1, 3, 2}));
}

TEST(NodeDrawing, HiddenSubtreesAndNullRendererDrawNothing) {
    auto root = marker(1);
    auto hidden = marker(2);
    // Marker 3 is itself visible; it must vanish because its parent is hidden.
    hidden->addChild(marker(3));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(marker(4));
    EXPECT_EQ(drawnIds(*root), (std::vector<int>{1, 4}));
    root->visit(nullptr, Affine::identity(), 255);  // headless: returns at once
}

// With cascading, the shown value is parent * child / 255, so 128 and 128 give 64.25, shown as 64.
// Without it the child keeps its own opacity, whatever the parent's is.
TEST(NodeDrawing, OpacityCascadesOnlyWhereEnabled) {
    struct Case {
        bool cascade;
        uint8_t parent, child;
        int shownChild;
    } cases[] = {{false, 100, 255, 255},
                 {true, 100, 255, 100},
                 {true, 0, 255, 0},
                 {true, 255, 51, 51},
                 {true, 128, 128, 64}};
    for (const auto& c : cases) {
        auto root = marker(1);
        auto child = marker(2);
        root->addChild(child);
        root->setOpacity(c.parent);
        // The flag sits on the parent and decides what it passes down to its children.
        root->setCascadeOpacity(c.cascade);
        child->setOpacity(c.child);
        EXPECT_EQ(child->displayedOpacity(), c.shownChild) << c.cascade << " " << int(c.parent);
        RecordingRenderer r;
        root->visit(&r, Affine::identity(), 255);
        // Stays -1 when the child records no quad, which tells a skipped child from one drawn with
        // alpha 0.
        int drawn = -1;
        for (auto& q : r.quads) {
            if (q.color.r == 2) drawn = q.color.a;
        }
        // A fully transparent colour layer is skipped altogether.
        EXPECT_EQ(drawn, c.shownChild == 0 ? -1 : c.shownChild);
    }
}

// World values are relative to the parent; its offset is added in the checks. In the mirrored row
// the anchor is at local x 20, so local x 40 lies 20 to its right and lands 20 to the left of 100,
// at 80. In the last row the scale applies before the position: 10 + 2 * 1 = 12 and 10 + 3 * 1 =
// 13.
TEST(NodeTransform, WorldAndLocalConversions) {
    struct Case {
        Vec2 pos, anchor;
        float sx, sy, rot;
        Vec2 local, world;
    } cases[] = {
        {{100, 50}, {0, 0}, 1, 1, 0, {0, 0}, {100, 50}},
        {{100, 50}, {0.5f, 0.5f}, 1, 1, 0, {20, 10}, {100, 50}},  // anchor at the position
        {{100, 50}, {0.5f, 0.5f}, -1, 1, 0, {40, 10}, {80, 50}},  // mirrored
        {{0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},            // clockwise
        {{10, 10}, {0, 0}, 2, 3, 0, {1, 1}, {12, 13}},
    };
    for (const auto& c : cases) {
        auto parent = makeRef<Node>();
        // A parent away from the origin shows that the conversion includes the ancestors and not
        // just the node's own transform.
        parent->setPosition(5, 7);
        auto n = makeRef<Node>();
        n->setContentSize({40, 20});
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        parent->addChild(n);
        Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x + 5, 1e-3);
        EXPECT_NEAR(w.y, c.world.y + 7, 1e-3);
        // Converting back must undo mirroring, rotation and uneven scale as well.
        Vec2 back = n->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST(NodeTransform, HitTestUsesTheContentRectAndAnEmptySizeHitsNothing) {
    auto n = makeRef<Node>();
    n->setContentSize({100, 40});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setScaleX(-2);  // mirrored and stretched: 400 to 0 wide around x 200
    // The width is 100 * 2 = 200 centred on x 200, so the box spans x 100 to 300 and y 180 to 220.
    // The points lie just inside or just outside those edges.
    EXPECT_TRUE(n->hitTest({101, 200}));
    EXPECT_TRUE(n->hitTest({299, 219}));
    EXPECT_FALSE(n->hitTest({200, 221}));
    EXPECT_FALSE(n->hitTest({301, 200}));
    auto empty = makeRef<Node>();
    EXPECT_FALSE(empty->hitTest({0, 0}));
}

TEST(NodeTree, LookupsAreScopedDepthFirstInChildOrder) {
    auto root = makeRef<Node>();
    auto named = [](const char* name) {
        auto n = makeRef<Node>();
        n->setName(name);
        return n;
    };
    auto gold1 = named("Panel_gold1"), gold2 = named("Panel_gold2");
    auto num1 = named("Label_num"), num2 = named("Label_num");
    gold1->addChild(num1);
    gold2->addChild(num2);
    root->addChild(gold2, 5);  // drawn above, but added first
    root->addChild(gold1, -5);
    auto deep = named("Panel_Good1");
    gold1->addChild(named("Panel_Good"));
    // Puts deep two levels below gold1, so finding it from the root takes a search through the
    // whole subtree.
    gold1->childByName("Panel_Good")->addChild(deep);

    // Both labels share a name. The one under gold2 is found because gold2 was added first; a
    // search in z order would reach gold1 and return num1.
    EXPECT_EQ(root->findDescendant("Label_num"), num2.get());
    EXPECT_EQ(gold1->findDescendant("Label_num"), num1.get());
    EXPECT_EQ(root->findDescendant("Panel_Good1"), deep.get());
    EXPECT_EQ(root->findDescendant("Panel_Goo"), nullptr);  // exact names only
    EXPECT_EQ(root->childByName("Label_num"), nullptr);     // direct children only
    EXPECT_EQ(root->childByName("Panel_gold1"), gold1.get());
    EXPECT_EQ(num1->parent(), gold1.get());
}

TEST(NodeTree, RefusesSecondParentsAndCycles) {
    LogCapture log;
    auto a = makeRef<Node>(), b = makeRef<Node>();
    a->addChild(b);
    auto c = makeRef<Node>();
    c->addChild(b);  // already has a parent
    // a has no parent at this point, so the second parent check alone would let this through; the
    // ancestors of b have to be looked at.
    b->addChild(a);  // would make a cycle
    a->addChild(a);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->childCount(), 0u);
    // One log entry for each refused call; the accepted a->addChild(b) adds none.
    EXPECT_EQ(log.count("[Node:addChild]"), 3);
}

// Records its hooks into a shared journal.
class Journal : public Node {
public:
    Journal(std::string name, std::vector<std::string>* out) : _out(out) { setName(name); }
    // The hooks do not call the base class, yet children still enter and exit in the tests below:
    // the walk over the tree does not depend on these overrides. The entry is written before the
    // extra hook runs, so whatever that hook causes is logged after it.
    void onEnter() override {
        _out->push_back("enter " + name());
        if (enterHook) enterHook(this);
    }
    void onExit() override {
        _out->push_back("exit " + name());
        if (exitHook) exitHook(this);
    }
    void onCleanup() override { _out->push_back("cleanup " + name()); }
    // Optional. Each gets the node itself, so a lambda can edit the tree without capturing a
    // reference to its own node.
    std::function<void(Journal*)> enterHook, exitHook;

private:
    // Not owned. A journal node must leave the running scene before the vector goes away, because
    // exiting writes to it.
    std::vector<std::string>* _out;
};

TEST_F(HeadlessTest, EnterRunsParentFirstAndExitRunsChildrenFirst) {
    std::vector<std::string> j;
    auto scene = h().runScene();
    auto p = makeRef<Journal>("p", &j);
    auto c = makeRef<Journal>("c", &j);
    p->addChild(c);
    // p is not in the scene yet, so having a parent is not enough to be running.
    EXPECT_FALSE(c->isRunning());
    scene->addChild(p);
    EXPECT_TRUE(c->isRunning());
    // Passing false leaves out the cleanup, so no cleanup entries appear; the default call further
    // down adds them after both exits, parent first.
    p->removeFromParent(false);
    EXPECT_EQ(j, (std::vector<std::string>{"enter p", "enter c", "exit c", "exit p"}));
    j.clear();
    scene->addChild(p);
    p->removeFromParent();
    EXPECT_EQ(j, (std::vector<std::string>{"enter p", "enter c", "exit c", "exit p", "cleanup p",
                                           "cleanup c"}));
}

TEST_F(HeadlessTest, ChildrenAddedAndRemovedInsideHooksEnterOnceAndExitCleanly) {
    std::vector<std::string> j;
    auto scene = h().runScene();
    auto pool = makeRef<Journal>("pool", &j);
    int entered = 0;
    // The children are added while the pool is itself entering. Each must enter once: not missed,
    // and not entered both by addChild and by the pool's own walk over its children.
    pool->enterHook = [&](Journal* self) {
        for (int i = 0; i < 331; ++i) {
            auto kid = makeRef<Journal>("kid", &j);
            kid->enterHook = [&](Journal*) { ++entered; };
            // Being invisible must not keep a child from entering.
            kid->setVisible(false);
            self->addChild(kid);
        }
    };
    // Runs after the children have exited, so removing them here must not make them exit a second
    // time.
    pool->exitHook = [](Journal* self) { self->removeAllChildren(); };
    scene->addChild(pool);
    EXPECT_EQ(entered, 331);
    EXPECT_EQ(pool->childCount(), 331u);
    pool->removeFromParent();
    EXPECT_EQ(pool->childCount(), 0u);
    // Each child exited once, before the pool's own exit.
    EXPECT_EQ(std::count(j.begin(), j.end(), "exit kid"), 331);
    auto poolExit = std::find(j.begin(), j.end(), "exit pool");
    EXPECT_EQ(std::find(poolExit, j.end(), "exit kid"), j.end());
}

TEST_F(HeadlessTest, RemovingASiblingInsideAnExitHookIsSafe) {
    std::vector<std::string> j;
    auto scene = h().runScene();
    auto parent = makeRef<Journal>("parent", &j);
    auto first = makeRef<Journal>("first", &j);
    auto second = makeRef<Journal>("second", &j);
    parent->addChild(first);
    parent->addChild(second);
    scene->addChild(parent);
    // A raw pointer, so that the hook does not keep second alive. Removing it then drops the
    // tree's reference in the middle of the parent's exit, and the walk over the children has to
    // cope with that.
    Journal* raw = second.get();
    second = nullptr;  // only the tree holds it now
    first->exitHook = [raw](Journal*) { raw->removeFromParent(); };
    parent->removeFromParent();
    // Only first is left: removing the parent from the scene does not detach its remaining
    // children.
    EXPECT_EQ(parent->childCount(), 1u);
    // second is reached both by the hook and by the parent's own exit, but may log only one exit.
    EXPECT_EQ(std::count(j.begin(), j.end(), "exit second"), 1);
}

TEST(Layers, TakeTheVisibleSizeAndColorLayerResizes) {
    // Set before the layers are made, since they take their size from the director without being
    // told it. This test has no fixture, so it resets the director itself at the end.
    Director::get().setVisibleSize({1136, 640});
    auto layer = makeRef<Layer>();
    auto color = makeRef<ColorLayer>(Rgba8{0, 0, 0, 100});
    EXPECT_EQ(layer->contentSize(), (Size{1136, 640}));
    EXPECT_EQ(color->contentSize(), (Size{1136, 640}));
    // The colour's alpha becomes the node's opacity. It must count once when drawn: applied twice,
    // 100 would come out as 39.
    EXPECT_EQ(color->opacity(), 100);
    EXPECT_EQ(layer->anchorPoint(), (Vec2{0, 0}));
    EXPECT_FALSE(layer->isTouchCandidate());
    color->setContentSize({300, 50});
    color->setPosition(10, 20);
    RecordingRenderer r;
    color->visit(&r, Affine::identity(), 255);
    ASSERT_EQ(r.quads.size(), 1u);
    // Corner 0 is the position itself, as the anchor has no effect here, and corner 2 is the
    // opposite one: 10 + 300 = 310 and 20 + 50 = 70.
    EXPECT_EQ(r.quads[0].corners[0], (Vec2{10, 20}));
    EXPECT_EQ(r.quads[0].corners[2], (Vec2{310, 70}));
    EXPECT_EQ(r.quads[0].color.a, 100);
    Director::get().reset();
}

}  // namespace
}  // namespace engine
