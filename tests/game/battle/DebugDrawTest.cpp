// The debug boxes of battle objects (DRAW_RECT): which objects draw them, their shapes and
// colours, their true size on a scaled and mirrored fighter, and their removal at recycle.
#include <algorithm>

#include "BattleFixture.h"
#include "GameFixture.h"
#include "engine/scene/ShapeNode.h"
#include "scenes/LoadingScene.h"
#include "tests/support/Pictures.h"
#include "tests/support/RecordingRenderer.h"

using namespace battle_test;

namespace {

// Turns the boxes on for one type while it lives and puts the shipped switches back after.
struct DrawRectOn {
    explicit DrawRectOn(int type) {
        DRAW_RECT = true;
        DRAW_OBJECT_TYPE = type;
    }
    ~DrawRectOn() {
        DRAW_RECT = was;
        DRAW_OBJECT_TYPE = wasType;
    }
    bool was = DRAW_RECT;
    int wasType = DRAW_OBJECT_TYPE;
};

// What one debug shape node puts on screen: its colour and the extent of its quads in world
// units.
struct Drawn {
    engine::Rgba8 colour;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    size_t quads = 0;
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

Drawn drawn(engine::Node& shape) {
    engine::test::RecordingRenderer r;
    Drawn d;
    shape.draw(r, shape.nodeToWorldTransform(), 255);
    for (const auto& q : r.quads) {
        d.colour = q.color;
        ++d.quads;
        for (const engine::Vec2& c : q.corners) {
            d.x0 = std::min(d.x0, c.x);
            d.x1 = std::max(d.x1, c.x);
            d.y0 = std::min(d.y0, c.y);
            d.y1 = std::max(d.y1, c.y);
        }
    }
    return d;
}

constexpr engine::Rgba8 kRed{255, 0, 0, 255};
constexpr engine::Rgba8 kGreen{0, 255, 0, 255};
constexpr engine::Rgba8 kBlue{0, 0, 255, 255};

FighterResource scaledResource() {
    FighterResource r = testFighterResource();
    r.shootPos = {{"gun", {30, 10}}, {"weapon", {-20, -5}}};
    return r;
}

Enemy* initEnemy(ObjectPool* pool, const FighterResource& res, double sx, double sy) {
    auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
    e->setPosition(400, 300);
    FighterInitParam p;
    p.res = &res;
    p.data.hp = 50;
    p.data.scaleX = sx;
    p.data.scaleY = sy;
    e->init(p);
    return e;
}

BulletSpec plainBullet() {
    BulletSpec spec;
    spec.speed = 100;
    return spec;
}

}  // namespace

TEST_F(BattleFixture, DebugBoxesShowAtTrueSizeOnAMirroredScaledFighter) {
    DrawRectOn on(OBJECT_TYPE_ENEMY);
    FighterResource res = scaledResource();
    Enemy* e = initEnemy(pool, res, -2, 2);
    // In battle units: bounding box 200 x 120 centred on (400, 300); collision box 60 x 40
    // centred 30 to the left and 10 up (the mirror flips x); shoot points scaled and mirrored.
    ASSERT_EQ(e->_drawNode.size(), 6u);

    struct Expect {
        engine::Rgba8 colour;
        bool dot;
        float cx, cy, w, h, line;
    };
    const Expect expect[] = {
        {kRed, false, 400, 300, 200, 120, 2},         {kRed, true, 400, 300, 10, 10, 0},
        {kGreen, false, 370, 310, 60, 40, 1},         {kGreen, true, 370, 310, 10, 10, 0},
        {kBlue, true, 400 - 60, 300 + 20, 10, 10, 0},   // "gun" (30, 10)
        {kBlue, true, 400 + 40, 300 - 10, 10, 10, 0}};  // "weapon" (-20, -5)
    for (size_t i = 0; i < e->_drawNode.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e->_drawNode[i]->parent(), e);
        Drawn d = drawn(*e->_drawNode[i]);
        const Expect& x = expect[i];
        EXPECT_EQ(d.colour, x.colour);
        EXPECT_NEAR(d.cx(), x.cx, 0.01);
        EXPECT_NEAR(d.cy(), x.cy, 0.01);
        // An outline's quads reach half its line beyond the box; a dot is its diameter wide.
        // Lines under one unit of the node's own space are widened to one (here two on screen).
        EXPECT_GE(d.w(), x.w + x.line - 0.01) << "outline or dot of its true size";
        EXPECT_LE(d.w(), x.w + std::max(x.line, 2.0f) + 0.01);
        EXPECT_GE(d.h(), x.h + x.line - 0.01);
        EXPECT_LE(d.h(), x.h + std::max(x.line, 2.0f) + 0.01);
        if (x.dot) {
            EXPECT_GE(d.quads, 8u) << "a dot is a filled fan";
        }
    }

    // The shapes go with the recycle; the next init of another kind draws afresh.
    pool->recycleObject(e);
    EXPECT_TRUE(e->_drawNode.empty());
    for (const auto& c : e->children())
        EXPECT_EQ(dynamic_cast<engine::ShapeNode*>(c.get()), nullptr);
}

// A bullet turns to its heading, its boxes do not: the outline stays the axis-aligned box.
TEST_F(BattleFixture, DebugBoxesOfATurnedBulletStayAxisAligned) {
    DrawRectOn on(OBJECT_TYPE_BULELT);
    const BulletSpec spec = plainBullet();
    Bullet* b = fireBullet(1, 300, 200, spec, 0);
    b->_width = 40;
    b->_height = 10;
    for (auto& shape : b->_drawNode) shape->removeFromParent();
    b->_drawNode.clear();
    b->debugDraw();
    for (double heading : {30.0, 90.0, 135.0}) {
        SCOPED_TRACE(heading);
        b->setSpeed(100, rad(heading));
        ASSERT_FALSE(b->_drawNode.empty());
        Drawn d = drawn(*b->_drawNode[0]);
        EXPECT_EQ(d.colour, kRed);
        EXPECT_NEAR(d.cx(), 300, 0.01);
        EXPECT_NEAR(d.cy(), 200, 0.01);
        EXPECT_NEAR(d.w(), 40 + 2, 0.05) << "as wide as the box and its line";
        EXPECT_NEAR(d.h(), 10 + 2, 0.05);
    }
    gl->bulletList(1).remove(b);
    pool->recycleObject(b);
}

TEST_F(BattleFixture, DebugBoxesOnlyForTheChosenTypeAndOnlyWhileOn) {
    FighterResource res = scaledResource();
    const BulletSpec spec = plainBullet();
    struct Case {
        bool on;
        int type;
        size_t enemyShapes, bulletShapes;
    };
    for (Case c : {Case{false, OBJECT_TYPE_INVALID, 0, 0}, Case{true, OBJECT_TYPE_ENEMY, 6, 0},
                   Case{true, OBJECT_TYPE_BULELT, 0, 4}, Case{true, OBJECT_TYPE_INVALID, 6, 4},
                   Case{true, OBJECT_TYPE_HERO, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.on << " type " << c.type);
        DrawRectOn on(c.type);
        DRAW_RECT = c.on;
        Enemy* e = initEnemy(pool, res, 1, 1);
        Bullet* b = fireBullet(1, 200, 200, spec, 0);
        EXPECT_EQ(e->_drawNode.size(), c.enemyShapes);
        EXPECT_EQ(b->_drawNode.size(), c.bulletShapes);
        pool->recycleObject(e);
        gl->bulletList(1).remove(b);
        pool->recycleObject(b);
    }
    EXPECT_FALSE(DRAW_RECT) << "the shipped game keeps the boxes off";
    EXPECT_EQ(DRAW_OBJECT_TYPE, OBJECT_TYPE_INVALID);
}

// A real battle drawn with every type's boxes on: the hero's red outline and the enemies'
// boxes are on the picture. SHOOTER_SCREENSHOT_DIR keeps a copy to look at.
TEST(DebugDrawScreenshot, ABattleFrameShowsTheBoxes) {
    game_test::TempDir dir;
    engine::AppOptions options = engine::test::Harness::headlessOptions();
    options.screenshot = dir.file("unused.png");  // an offscreen renderer for the harness
    engine::test::Harness h(options);
    auto audio = engine::setAudio(std::make_unique<engine::RecordingAudio>());
    DataManager dm(dir.path(), engine::Director::get().scheduler());
    dm.loadData();
    SoundManager sm("linux");
    g_dm = &dm;
    g_data = &dm._data;
    g_sm = &sm;
    g_dm->_runTime.curLevel = 1;
    {
        DrawRectOn on(OBJECT_TYPE_INVALID);
        h.runScene(engine::makeRef<LoadingScene>());
        ASSERT_TRUE(h.runUntil(inBattle, 30));
        // The hero has flown in and the first wave is on screen.
        ASSERT_TRUE(h.runUntil(
            [] {
                return g_gameLayer && g_gameLayer->_enemyList.size() > 0 && g_gameLayer->_hero &&
                       g_gameLayer->_hero->_ready;
            },
            20));
        h.runFor(1.5);
        const std::string png = dir.file("battle_debug_boxes.png");
        ASSERT_TRUE(engine::test::saveScreenshot(h, png));
        // The hero's bounding outline: pure red along its left edge at its centre's height.
        const Hero* hero = g_gameLayer->_hero;
        const ObjectBox box = hero->boundingBox();
        const int px = static_cast<int>(std::lround(box.x));
        const int py = static_cast<int>(std::lround(SCREEN_HEIGHT - hero->_y));
        int reds = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            engine::Rgba8 c = engine::test::pixelAt(png, px + dx, py);
            if (c.r > 200 && c.g < 60 && c.b < 60) ++reds;
        }
        EXPECT_GT(reds, 0) << "no red outline at " << px << "," << py;
    }
    h.runScene();
    g_sm = nullptr;
    g_data = nullptr;
    g_dm = nullptr;
    engine::setAudio(std::move(audio));
}
