// Tool and jewel pickups on the battle fixture: start from the battle animation set, the
// tool's bounce and lifetime, the jewel's burst, stream and pull toward the hero, and starts
// that are still pending when the pickup goes back to the pool.
#include <deque>

#include "BattleFixture.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"

namespace battle_test {
namespace {

class PickupTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The pickups' part of the battle animation set, as the loading scene builds it.
        engine::FrameCache::instance().addSheet("res/image/effect.plist");
        struct Row {
            const char* name;
            const char* pattern;
            int count;
            float seconds;
        };
        const Row rows[] = {{"jewel_blue", "Blue_Jewel%d.png", 10, 0.4f},
                            {"jewel_green", "Green_Jewel%d.png", 10, 0.4f},
                            {"jewel_yellow", "Yellow_Jewel%d.png", 10, 0.4f},
                            {"kill", "BaoZou%d.png", 10, 0.5f},
                            {"protect", "HuDun%d.png", 5, 0.3f},
                            {"upgrade", "WuqiUp%d.png", 5, 0.3f}};
        for (const Row& r : rows)
            engine::AnimationStore::instance().add(
                r.name, engine::Animation::fromPattern(r.pattern, 1, r.count, r.seconds / r.count));
        engine::Random::shared().setSource([this] {
            if (draws.empty()) return uint32_t{0x9e3779b9};
            uint32_t v = draws.front();
            draws.pop_front();
            return v;
        });
    }

    void TearDown() override {
        engine::Random::shared().setSource({});
        engine::AnimationStore::instance().clear();
        BattleFixture::TearDown();
    }

    // Queues the raw number that makes the next nextInt(lo, hi) answer v.
    void draw(int v, int lo, int hi) {
        const uint64_t span = static_cast<uint64_t>(hi - lo + 1);
        const uint64_t x = ((static_cast<uint64_t>(v - lo) << 32) + span - 1) / span;
        draws.push_back(static_cast<uint32_t>(x));
    }

    class Tool* dropTool(const std::string& key, double x, double y, int heading = 1) {
        auto* t = static_cast<class Tool*>(pool->getObject(OBJECT_TYPE_TOOL));
        t->setPosition(x, y);
        draw(heading, 1, 10);
        t->init(ToolInitParam{key});
        gl->_toolList.push_back(t);
        return t;
    }

    Item* dropJewel(double x, double y, int distance, int degrees,
                    const std::string& kind = "jewel_blue") {
        auto* j = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
        j->setPosition(x, y);
        draw(distance, 1, 100);
        draw(degrees, -45, 45);
        j->init(ItemInitParam{kind});
        gl->_itemList.push_back(j);
        return j;
    }

    static double headingDeg(const Object* o) { return deg(std::atan2(o->_speed.y, o->_speed.x)); }

    std::deque<uint32_t> draws;
};

TEST_F(PickupTest, ToolStartsFromItsKeyWithItsAnimationAndAHeadingToTheLeft) {
    struct Case {
        const char* key;
        int subtype;
        int drawn;
        double heading;  // degrees
    };
    const Case cases[] = {{"kill", OBJECT_SUBTYPE_TOOL_KILL, 2, -135},
                          {"protect", OBJECT_SUBTYPE_TOOL_PROTECT, 7, 135},
                          {"upgrade", OBJECT_SUBTYPE_TOOL_UPGRADE, 10, -135}};
    for (const Case& c : cases) {
        class Tool* t = dropTool(c.key, 480, 320, c.drawn);
        EXPECT_EQ(t->_objectSubType, c.subtype) << c.key;
        EXPECT_NEAR(headingDeg(t), c.heading, 1e-9) << c.key;
        EXPECT_NEAR(t->_speed.value, TOOL_MOVE_SPEED, 1e-9);
        EXPECT_EQ(t->_rotation, 0);  // the picture never turns
        auto* s = dynamic_cast<engine::Sprite*>(t->_appearance.get());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frame(), engine::AnimationStore::instance().get(c.key)->frames().front());
        EXPECT_EQ(s->localZOrder(), 10);
        EXPECT_EQ(s->numberOfRunningActions(), 1u);
        EXPECT_GT(t->_width, 0);
        EXPECT_EQ(t->_width, s->contentSize().width);
        EXPECT_EQ(t->_cheight, s->contentSize().height);
        EXPECT_EQ(t->_cx, 0);
        EXPECT_EQ(t->_lifeTime, TOOL_LIFE_TIME);
        EXPECT_TRUE(t->canCollide());
    }
    // The looped animation moves on to its later frames.
    class Tool* t = static_cast<class Tool*>(gl->_toolList.items().front());
    auto* s = static_cast<engine::Sprite*>(t->_appearance.get());
    auto first = s->frame();
    h().step(10);
    EXPECT_NE(s->frame(), first);

    engine::LogCapture log;
    class Tool* odd = dropTool("bomb", 480, 320);
    EXPECT_TRUE(log.contains("[Tool:init]:"));
    EXPECT_EQ(odd->_objectSubType, OBJECT_SUBTYPE_INVALID);
    EXPECT_EQ(odd->_width, 0);
}

TEST_F(PickupTest, ToolBouncesBackIntoTheScreenHorizontallyFirst) {
    const double W = screenWidth(), dt = 0.125, step = 300 * dt / std::sqrt(2.0);
    // Dropped beyond the right edge: mirrored at once, and heading back in after two steps.
    class Tool* t = dropTool("kill", W + 30, 320, 1);  // up and left
    const double half = t->_width / 2;                 // the picture is square
    ASSERT_GT(half, 0);
    t->update(dt);
    EXPECT_NEAR(headingDeg(t), 45, 1e-9);
    EXPECT_EQ(t->_x, W - half);                        // the shadow is corrected...
    EXPECT_NEAR(t->positionX(), W + 30 - step, 1e-3);  // ...the node not yet
    t->update(dt);
    EXPECT_NEAR(t->positionX(), W - half + step, 1e-3);  // moved on from the shadow
    EXPECT_NEAR(headingDeg(t), 135, 1e-9);
    t->update(dt);
    EXPECT_LT(t->_x, W - half);
    EXPECT_NEAR(headingDeg(t), 135, 1e-9);

    // In a corner the horizontal bounce comes first, the vertical one a step later.
    class Tool* c = dropTool("kill", 10, 10, 2);  // down and left
    c->update(dt);
    EXPECT_NEAR(headingDeg(c), -45, 1e-9);
    EXPECT_EQ(c->_x, half);
    EXPECT_LT(c->_y, half);
    c->update(dt);
    EXPECT_NEAR(headingDeg(c), 45, 1e-9);
    EXPECT_EQ(c->_y, half);

    // The top edge.
    class Tool* top = dropTool("kill", 480, 630, 1);
    top->update(dt);
    EXPECT_NEAR(headingDeg(top), -135, 1e-9);
    EXPECT_EQ(top->_y, SCREEN_HEIGHT - half);
    EXPECT_NEAR(top->_speed.value, TOOL_MOVE_SPEED, 1e-9);
}

TEST_F(PickupTest, ToolStaysOnScreenAndVanishesAfterItsLifetime) {
    const double W = screenWidth();
    class Tool* t = dropTool("protect", 900, 600);
    const double half = t->_width / 2;
    for (int frame = 1; frame < 80; ++frame) {
        gl->update(0.125);
        ASSERT_TRUE(gl->_toolList.contains(t)) << "frame " << frame;
        ASSERT_GE(t->_x, half);
        ASSERT_LE(t->_x, W - half);
        // In a corner the vertical bounce waits a step: y may overshoot by one step.
        ASSERT_GE(t->_y, half - 300 * 0.125);
        ASSERT_LE(t->_y, SCREEN_HEIGHT - half + 300 * 0.125);
    }
    gl->update(0.125);  // 10 s of battle time
    EXPECT_FALSE(gl->_toolList.contains(t));
    EXPECT_FALSE(t->_busy);
    EXPECT_FALSE(t->_appearance);
    EXPECT_EQ(t->childCount(), 0u);
}

TEST_F(PickupTest, JewelBurstsItsDrawnDistanceInItsConeThenStreamsLeft) {
    struct Case {
        int distance;
        int degrees;
    };
    for (const Case& c : {Case{30, 45}, Case{100, -45}, Case{1, 0}}) {
        Item* j = dropJewel(400, 320, c.distance, c.degrees, "jewel_yellow");
        EXPECT_EQ(j->_objectSubType, OBJECT_SUBTYPE_ITEM_YELLOW);
        EXPECT_GT(j->_width, 0);
        EXPECT_EQ(j->_width, j->_appearance->contentSize().width);
        EXPECT_NEAR(j->_as, 2.0 * c.distance / 0.09, 1e-9);
        EXPECT_NEAR(j->_speed.value, 2.0 * c.distance / 0.3, 1e-9);
        int steps = 0;
        while (j->_state != Item::STATE_DISAPPEAR && steps < 1000) {
            j->update(0.001);
            ++steps;
            if (j->_state != Item::STATE_DISAPPEAR) {
                ASSERT_EQ(j->_state, Item::STATE_BREAK_UP);
            }
        }
        EXPECT_NEAR(steps, 300, 1);
        const double dx = j->_x - 400, dy = j->_y - 320;
        EXPECT_NEAR(std::hypot(dx, dy), c.distance, 0.02 * c.distance + 0.1) << c.distance;
        if (c.distance > 1) {
            EXPECT_NEAR(deg(std::atan2(dy, dx)), c.degrees, 0.5);
        }
        EXPECT_NEAR(j->_speed.x, -JEWEL_MOVE_SPEED, 1e-9);  // no hero: straight left
        EXPECT_NEAR(j->_speed.y, 0, 1e-9);
        EXPECT_EQ(j->_rotation, 0);
    }
}

TEST_F(PickupTest, JewelFarFromTheHeroLeavesBeyondTheLeftEdge) {
    placeHero(900, 620);
    Item* j = dropJewel(400, 100, 10, 0);
    double lastX = j->_x;
    for (int f = 0; f < 120 && gl->_itemList.contains(j); ++f) {
        lastX = j->_x;
        gl->update(1.0 / 60);
    }
    EXPECT_FALSE(gl->_itemList.contains(j));
    EXPECT_FALSE(j->_busy);
    EXPECT_GE(lastX, -j->_width);  // kept while at most its own width beyond the edge
    EXPECT_LT(j->_x, -j->_width);
    EXPECT_NEAR(j->_y, 100, 1e-9);
}

TEST_F(PickupTest, JewelWithinRangeReaimsAtTheHeroOnEvenFramesAndIsPickedUp) {
    Hero* hero = placeHero(300, 300, 100);
    Item* j = dropJewel(560, 420, 1, 0);
    double previous = j->_speed.radian;
    bool aimed = false;
    for (int f = 0; f < 120 && gl->_itemList.contains(j); ++f) {
        gl->update(1.0 / 60);
        if (j->_state != Item::STATE_DISAPPEAR || !gl->_itemList.contains(j)) continue;
        if (j->_frame % 2 == 0) {
            EXPECT_NEAR(j->_speed.radian, std::atan2(hero->_y - j->_y, hero->_x - j->_x), 1e-9);
            aimed = true;
        } else if (aimed) {
            EXPECT_EQ(j->_speed.radian, previous);  // odd frames keep the heading
        }
        EXPECT_NEAR(j->_speed.value, JEWEL_MOVE_SPEED, 1e-9);
        previous = j->_speed.radian;
    }
    EXPECT_TRUE(aimed);
    EXPECT_FALSE(gl->_itemList.contains(j));  // touched by the hero
}

TEST_F(PickupTest, HeroExactlyAtTheDragDistanceDoesNotPull) {
    Hero* hero = placeHero(300, 300);
    hero->_collisionable = false;
    Item* j = dropJewel(400, 600, 1, 0);
    for (int f = 0; f < 30; ++f) {
        gl->update(1.0 / 60);
        // The jewel's y stays 600 after the burst at 0 degrees: |dy| = 300 is out of range.
        if (j->_state == Item::STATE_DISAPPEAR) {
            EXPECT_NEAR(j->_speed.radian, kPi, 1e-9);
        }
    }
    EXPECT_EQ(j->_state, Item::STATE_DISAPPEAR);
}

TEST_F(PickupTest, WaitingJewelNeitherMovesNorCollidesUntilItsDelayedStart) {
    Hero* hero = placeHero(500, 300, 100);
    auto* j = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
    j->setPosition(500, 300);
    gl->_itemList.push_back(j);
    draw(20, 1, 100);
    draw(0, -45, 45);
    j->runAction(engine::sequence(
        {engine::delay(0.1), engine::call([j] { j->init(ItemInitParam{"jewel_green"}); })}));
    for (int f = 0; f < 4; ++f) gl->update(1.0 / 60);  // a hero-and-items pass included
    EXPECT_TRUE(gl->_itemList.contains(j));
    EXPECT_EQ(j->_x, 500);
    EXPECT_FALSE(j->_appearance);
    h().step(8);  // the node actions run: the start arrives
    EXPECT_TRUE(j->_init);
    EXPECT_EQ(j->_objectSubType, OBJECT_SUBTYPE_ITEM_GREEN);
    for (int f = 0; f < 4; ++f) gl->update(1.0 / 60);
    EXPECT_FALSE(gl->_itemList.contains(j));
    EXPECT_TRUE(hero->_busy);
}

TEST_F(PickupTest, PendingStartNeverReachesAJewelOrToolLyingInThePool) {
    // Dropped beyond the right edge with its start still pending: gone at its first step.
    auto* j = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
    j->setPosition(screenWidth() + 100, 300);
    gl->_itemList.push_back(j);
    int starts = 0;
    j->runAction(engine::sequence({engine::delay(0.02), engine::call([j, &starts] {
                                       ++starts;
                                       j->init(ItemInitParam{"jewel_blue"});
                                   })}));
    gl->update(1.0 / 60);
    EXPECT_FALSE(j->_busy);
    h().step(10);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(j->_init);
    EXPECT_FALSE(j->_appearance);

    // Handed out again, it carries no picture and no collision until its own start.
    auto* again = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
    EXPECT_EQ(again, j);
    EXPECT_FALSE(again->canCollide());
    EXPECT_EQ(again->_state, Item::STATE_NONE);
    EXPECT_EQ(again->_timer, 0);
    pool->recycleObject(again);

    class Tool* t = dropTool("upgrade", 480, 320);
    int toolCalls = 0;
    t->runAction(engine::sequence({engine::delay(0.02), engine::call([&] { ++toolCalls; })}));
    t->forceRemove();
    gl->update(1.0 / 60);
    EXPECT_FALSE(t->_busy);
    h().step(10);
    EXPECT_EQ(toolCalls, 0);
}

TEST_F(PickupTest, ADelayedStartComesAtTheFrameOfADelayAndACall) {
    // Each pair: one jewel started the way a sequence times it, one by its own reused start.
    for (double delay : {0.0, 0.05, 0.1}) {
        auto* bySequence = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
        auto* byStart = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
        for (Item* j : {bySequence, byStart}) {
            j->setPosition(500, 300);
            gl->_itemList.push_back(j);
        }
        bySequence->runAction(engine::sequence({engine::delay(delay), engine::call([bySequence] {
                                                    bySequence->init(ItemInitParam{"jewel_green"});
                                                })}));
        byStart->startAfter(delay, "jewel_green");
        for (int f = 0; f < 10; ++f) {
            EXPECT_EQ(byStart->_init, bySequence->_init) << delay << " frame " << f;
            h().step();
        }
        EXPECT_TRUE(byStart->_init) << delay;
        EXPECT_EQ(byStart->_objectSubType, OBJECT_SUBTYPE_ITEM_GREEN);
        for (Item* j : {bySequence, byStart}) {
            gl->_itemList.remove(j);
            pool->recycleObject(j);
        }
    }
    // Recycled while waiting, then taken again: the old start never comes.
    auto* j = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
    gl->_itemList.push_back(j);
    j->startAfter(0.05, "jewel_blue");
    gl->_itemList.remove(j);
    pool->recycleObject(j);
    ASSERT_EQ(pool->getObject(OBJECT_TYPE_ITEM), j);
    h().step(10);
    EXPECT_FALSE(j->_init);
    pool->recycleObject(j);
}

TEST_F(PickupTest, WithTheBattlesPoolPicturesAreReusedFromTheirFirstFrame) {
    ScopedResourcePool scoped;
    ResourcePool& looks = scoped.pool;
    auto sprite = [](Object* o) { return dynamic_cast<engine::Sprite*>(o->_appearance.get()); };
    const auto anim = engine::AnimationStore::instance().get("jewel_green");
    Item* j = dropJewel(500, 300, 20, 0, "jewel_green");
    engine::RefPtr<engine::Sprite> picture(sprite(j));
    ASSERT_TRUE(picture);
    h().step(10);
    EXPECT_NE(picture->frame(), anim->frames().front().get()) << "the loop has moved on";
    gl->_itemList.remove(j);
    pool->recycleObject(j);
    EXPECT_EQ(picture->parent(), nullptr);

    // The next green jewel wears it again, from the loop's start; a blue one has its own.
    Item* next = dropJewel(400, 300, 20, 0, "jewel_green");
    EXPECT_EQ(sprite(next), picture.get());
    EXPECT_EQ(picture->parent(), next);
    EXPECT_EQ(picture->frame(), anim->frames().front().get());
    h().step(2);
    EXPECT_EQ(picture->frame(), anim->frames().front().get());
    h().step(1);
    EXPECT_EQ(picture->frame(), anim->frames()[1].get());
    Item* blue = dropJewel(400, 200, 20, 0, "jewel_blue");
    EXPECT_NE(sprite(blue), picture.get());
    Item* green = dropJewel(400, 100, 20, 0, "jewel_green");
    EXPECT_NE(sprite(green), picture.get()) << "a picture in use is not handed out twice";
    EXPECT_EQ(looks.lookCount("jewel_green"), 2u);
}

}  // namespace
}  // namespace battle_test
