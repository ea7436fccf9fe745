// Enemies: the level bar, contacts, death drops, the boss's anger and what a recycled enemy
// leaves to the next user of the object.
#include "BattleFixture.h"
#include "data/BattleAnimationSet.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"

using namespace battle_test;

namespace {

constexpr double kDt = 1.0 / 60;

FighterResource& enemyResource() {
    static FighterResource r = [] {
        FighterResource r;
        r.id = "TESTENEMY";
        r.armature = "TESTENEMY";
        r.boundingbox = {0, 0, 100, 60};
        r.collisionbox = {0, 0, 80, 40};
        r.animation.default_ = "Standby";
        r.animation.shoot = "Shoot";
        return r;
    }();
    return r;
}

MovePath& standStill() {
    static MovePath p = [] {
        MovePath p;
        PathSegment s;
        s.direction = PathDirection(0);
        s.speed = 0;
        p.path.push_back(s);
        return p;
    }();
    return p;
}

MovePath& angryPath() {
    static MovePath p = [] {
        MovePath p;
        PathSegment s;
        s.direction = PathDirection(180);
        s.speed = 60;
        p.path.push_back(s);
        return p;
    }();
    return p;
}

class EnemyTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::FrameCache::instance().addSheet("res/image/effect.plist");
        BattleAnimationSet::build();
        engine::SkeletonStore::instance().addFile(
            "res/effect/monsteroptfor/monsteroptfor.ExportJson");
        // The battle scene's frame callback.
        frame = engine::Director::get().scheduler().scheduleUpdate(
            [this](float dt) { gl->update(dt); });
    }

    void TearDown() override {
        engine::Director::get().scheduler().cancel(frame);
        BattleFixture::TearDown();
    }

    // An enemy as the director makes it: taken, placed, given its tracks (angry ones switched
    // off) and path, then set up.
    Enemy* makeEnemy(double x, double y, bool boss, double hp = 1000, bool angry = false,
                     std::string jewel = "", std::string drop = "", std::optional<int> level = {}) {
        auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
        e->setPosition(x, y);
        gl->_enemyList.push_back(e);
        e->addBulletTrack("gun", TrackDefine::find("track_test"), "track_test");
        e->addPath(&standStill());
        if (angry) {
            e->addBulletTrack("gun", TrackDefine::find("float"), "floatangry");
            e->changeBulletTrackState("floatangry", false);
            e->_trackAngry.push_back("floatangry");
            e->_pathAngry = &angryPath();
        }
        FighterInitParam p;
        p.res = &enemyResource();
        p.data.hp = hp;
        p.data.scaleX = 1.25;
        p.data.jewel = jewel;
        p.data.crashAtk = 50;
        p.drop = drop;
        p.level = level;
        if (boss) p.subType = OBJECT_SUBTYPE_ENEMY_BOSS;
        e->init(p);
        e->_ready = true;
        return e;
    }

    static bool running(Enemy* e, const std::string& key) {
        auto it = e->_bulletTrack.find(key);
        if (it == e->_bulletTrack.end()) return false;
        for (const auto& entry : it->second)
            if (!entry.running) return false;
        return true;
    }

    static int effects(Enemy* e) {
        int n = 0;
        for (const auto& c : e->children())
            if (c->localZOrder() == ZORDER_OBJECT_EFFECT) ++n;
        return n;
    }

    Bullet* heroBullet(Enemy* at, double damage) {
        // A spec lives as long as its bullet may.
        specs.push_back(std::make_unique<BulletSpec>());
        specs.back()->speed = 0;
        return fireBullet(OBJECT_TYPE_HERO, at->_x, at->_y, *specs.back(), 0, damage);
    }

    void recycle(Enemy* e) {
        gl->_enemyList.remove(e);
        pool->recycleObject(e);
    }

    engine::SchedulerHandle frame = 0;
    std::vector<std::unique_ptr<BulletSpec>> specs;
};

}  // namespace

TEST_F(EnemyTest, LevelBarSpansTheBoxAndShowsHealth) {
    Enemy* e = makeEnemy(500, 300, false, 200, false, "", "", 7);
    HpBar& bar = *e->_hpBar;
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(e->localZOrder(), ZORDER_OBJECT_ENEMY + 1);
    EXPECT_EQ(bar._level->string(), "Lv:7");
    // Scaled with the enemy, it spans the enemy's box on screen.
    ASSERT_GT(bar._width, 0);
    EXPECT_NEAR(bar.scaleX() * e->scaleX() * bar._width, e->_width, 1e-3);
    EXPECT_FLOAT_EQ(bar.position().y, float(e->_height / 2 + bar._height));
    // Label on the left, bar on the right, 5 apart, the whole centred.
    const float lw = bar._level->contentSize().width, bw = bar._background->contentSize().width;
    EXPECT_DOUBLE_EQ(bar._width, lw + bw + 5);
    EXPECT_FLOAT_EQ(bar._level->position().x, float(-bar._width / 2 + lw / 2));
    EXPECT_FLOAT_EQ(bar._background->position().x, float(bar._width / 2 - bw / 2));
    const engine::Vec2 labelAt = bar._level->position();

    EXPECT_FALSE(e->onDamage(50));
    EXPECT_DOUBLE_EQ(bar.percent(), 75);
    e->onDamage(1000);
    EXPECT_DOUBLE_EQ(bar.percent(), 0);
    // A two-digit level keeps the layout made for one digit.
    bar.setLevel(12);
    EXPECT_EQ(bar._level->string(), "Lv:12");
    EXPECT_EQ(bar._level->position(), labelAt);

    // The object reused for a boss hides its bar; reused again for an ordinary enemy it shows
    // it again, full, with the default level.
    recycle(e);
    Enemy* boss = makeEnemy(500, 300, true);
    ASSERT_EQ(boss, e);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(boss->localZOrder(), ZORDER_OBJECT_ENEMY);
    recycle(boss);
    Enemy* again = makeEnemy(500, 300, false);
    ASSERT_EQ(again, e);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(again->localZOrder(), ZORDER_OBJECT_ENEMY + 1);
    EXPECT_DOUBLE_EQ(bar.percent(), 100);
    EXPECT_EQ(bar._level->string(), "Lv:1");
}

TEST_F(EnemyTest, DeathDropsTheToolAndTheJewelsOfItsSet) {
    Enemy* e = makeEnemy(500, 300, false, 100, false, "big", "upgrade");
    EXPECT_TRUE(e->onCollision(heroBullet(e, 100)));
    EXPECT_FALSE(e->_collisionable);
    ASSERT_EQ(gl->_toolList.size(), 1u);
    Object* tool = gl->_toolList.items().front();
    EXPECT_TRUE(tool->_init);
    EXPECT_EQ(tool->_objectSubType, OBJECT_SUBTYPE_TOOL_UPGRADE);
    ASSERT_EQ(gl->_itemList.size(), 21u);
    auto started = [&] {
        std::map<int, int> byColour;
        for (Object* o : gl->_itemList.items()) {
            EXPECT_DOUBLE_EQ(o->_x, 500);
            if (o->_init) ++byColour[o->_objectSubType];
        }
        return byColour;
    };
    EXPECT_TRUE(started().empty());  // each colour's jewels start by actions, 0.02 s apart
    engine::Director::get().scheduler().cancel(frame);  // keep the jewels where they are
    h().step(1, 0.005);
    EXPECT_EQ(started(), (std::map<int, int>{{OBJECT_SUBTYPE_ITEM_YELLOW, 1},
                                             {OBJECT_SUBTYPE_ITEM_BLUE, 1},
                                             {OBJECT_SUBTYPE_ITEM_GREEN, 1}}));
    h().step(1, 0.04);  // 0.045 s: the first three of each colour
    EXPECT_EQ(started(), (std::map<int, int>{{OBJECT_SUBTYPE_ITEM_YELLOW, 3},
                                             {OBJECT_SUBTYPE_ITEM_BLUE, 3},
                                             {OBJECT_SUBTYPE_ITEM_GREEN, 3}}));
    h().step(10, 0.02);
    EXPECT_EQ(started(), (std::map<int, int>{{OBJECT_SUBTYPE_ITEM_YELLOW, 8},
                                             {OBJECT_SUBTYPE_ITEM_BLUE, 8},
                                             {OBJECT_SUBTYPE_ITEM_GREEN, 5}}));
    frame = 0;

    // A set the table lacks drops no jewels; no drop key, no tool.
    Enemy* plain = makeEnemy(300, 300, false, 10, false, "huge");
    EXPECT_TRUE(plain->onCollision(heroBullet(plain, 10)));
    EXPECT_EQ(gl->_toolList.size(), 1u);
    EXPECT_EQ(gl->_itemList.size(), 21u);
}

TEST_F(EnemyTest, CrashesWithTheHero) {
    Hero* hero = placeHero(500, 300);
    Enemy* e = makeEnemy(500, 300, false, 100);
    hero->_hurtable = false;  // kill bomb, revive blink, boss death
    EXPECT_FALSE(e->onCollision(hero));
    EXPECT_EQ(e->_hp, 100);
    hero->_hurtable = true;
    EXPECT_TRUE(e->onCollision(hero));
    EXPECT_EQ(e->_hp, 0);
    // A boss never dies by crashing, and keeps its crash damage for the hero.
    Enemy* boss = makeEnemy(500, 300, true, 1000);
    EXPECT_FALSE(boss->onCollision(hero));
    EXPECT_EQ(boss->_hp, 1000);
    EXPECT_EQ(boss->_cdamage, 50);
    h().log().clear();
    EXPECT_FALSE(boss->onCollision(boss));
    EXPECT_TRUE(h().log().contains("[Enemy:onCollision]:不合法的对象类型"));
}

TEST_F(EnemyTest, BossTurnsAngryOnceAtHalfHealth) {
    Enemy* boss = makeEnemy(700, 500, true, 1000, true);
    boss->startFire();
    EXPECT_FALSE(boss->onCollision(heroBullet(boss, 400)));
    EXPECT_FALSE(boss->_angry);
    EXPECT_TRUE(running(boss, "track_test"));
    h().log().clear();
    boss->onCollision(heroBullet(boss, 100));  // exactly 50 %
    EXPECT_TRUE(boss->_angry);
    EXPECT_EQ(h().log().count("[Enemy:onAngry]:==================="), 1);
    EXPECT_FALSE(boss->_collisionable);
    EXPECT_FALSE(running(boss, "track_test"));
    EXPECT_FALSE(running(boss, "floatangry"));
    // Uncollidable: bullets do nothing now; the kill bomb's direct damage still counts, and a
    // second fall below half starts no second anger.
    boss->onCollision(heroBullet(boss, 100));
    EXPECT_EQ(boss->_hp, 500);
    boss->onDamage(100);
    EXPECT_EQ(h().log().count("[Enemy:onAngry]:==================="), 1);

    // The move to mid-height takes 1 s, sparks and lightning flashing on the boss meanwhile.
    h().runFor(0.5);
    EXPECT_GT(effects(boss), 0);
    EXPECT_GT(boss->_y, SCREEN_HEIGHT / 2);
    EXPECT_LT(boss->_y, 500);
    EXPECT_FLOAT_EQ(boss->positionY(), float(boss->_y));
    h().runFor(0.55);
    EXPECT_DOUBLE_EQ(boss->_y, SCREEN_HEIGHT / 2);
    EXPECT_NEAR(boss->_x, 700, 5);
    EXPECT_TRUE(boss->_collisionable);
    EXPECT_TRUE(running(boss, "floatangry"));
    EXPECT_FALSE(running(boss, "track_test"));
    EXPECT_EQ(boss->_pathInfo.movePath, &angryPath());

    // A boss without angry tracks and path only takes the flag.
    Enemy* calm = makeEnemy(300, 400, true, 1000);
    calm->onDamage(600);
    EXPECT_TRUE(calm->_angry);
    EXPECT_TRUE(calm->_collisionable);
    EXPECT_TRUE(running(calm, "track_test"));
    EXPECT_EQ(calm->_pathInfo.movePath, &standStill());
}

TEST_F(EnemyTest, KillingHitFromAboveHalfLeavesNothingToTheNextUser) {
    Enemy* boss = makeEnemy(700, 500, true, 1000, true, "small");
    boss->startFire();
    boss->fix();
    ASSERT_TRUE(boss->_fixEffect);
    EXPECT_FLOAT_EQ(boss->_fixEffect->scaleX(), 1.0f);
    // Anger and death in one hit: the boss stays until the director removes it.
    EXPECT_FALSE(boss->onCollision(heroBullet(boss, 5000)));
    EXPECT_TRUE(boss->_angry);
    EXPECT_EQ(gl->_itemList.size(), 5u);
    h().runFor(0.3);
    EXPECT_GT(effects(boss), 0);
    recycle(boss);
    EXPECT_EQ(effects(boss), 0);
    EXPECT_FALSE(boss->_fixEffect);
    EXPECT_FALSE(boss->_angry);
    EXPECT_TRUE(boss->_trackAngry.empty());
    EXPECT_EQ(boss->_pathAngry, nullptr);

    // The next wave takes the same object for an ordinary enemy.
    Enemy* next = makeEnemy(600, 200, false, 100);
    ASSERT_EQ(next, boss);
    next->startFire();
    // Long enough for the old anger to have ended, under the boss death's slow motion too.
    h().runFor(6);
    EXPECT_TRUE(next->_collisionable);
    EXPECT_FALSE(next->_angry);
    EXPECT_TRUE(running(next, "track_test"));
    EXPECT_EQ(next->_bulletTrack.count("floatangry"), 0u);
    EXPECT_EQ(next->_pathInfo.movePath, &standStill());
    EXPECT_DOUBLE_EQ(next->_y, 200);
    EXPECT_EQ(effects(next), 0);
}

TEST_F(EnemyTest, BossThatDiesDuringItsAngerStaysSilent) {
    Enemy* boss = makeEnemy(700, 500, true, 1000, true);
    boss->startFire();
    boss->onDamage(500);
    h().runFor(0.9);
    EXPECT_TRUE(boss->onDamage(500));
    boss->onCollisionDie();
    // The anger's move ends during the death sequence (slowed to a fifth), before the director
    // removes the boss.
    h().runFor(1.0);
    ASSERT_TRUE(gl->_enemyList.contains(boss));
    EXPECT_DOUBLE_EQ(boss->_y, SCREEN_HEIGHT / 2);
    EXPECT_FALSE(boss->_collisionable);
    EXPECT_FALSE(running(boss, "floatangry"));
    EXPECT_EQ(boss->_pathInfo.movePath, &standStill());
}

TEST_F(EnemyTest, AuraScalesAgainstTheEnemyAndLeavesWithIt) {
    Enemy* e = makeEnemy(500, 300, false, 100);
    e->setScaleY(0.5);
    e->fix();
    ASSERT_TRUE(e->_fixEffect);
    EXPECT_FLOAT_EQ(e->_fixEffect->scaleY(), 2.0f);
    engine::RefPtr<engine::Armature> aura(dynamic_cast<engine::Armature*>(e->_fixEffect.get()));
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->currentMovement(), "start");
    h().runUntil([&] { return aura->currentMovement() == "cycle"; }, 5);
    EXPECT_EQ(aura->currentMovement(), "cycle");
    recycle(e);
    EXPECT_FALSE(e->_fixEffect);
    EXPECT_EQ(aura->parent(), nullptr);
}

TEST_F(EnemyTest, WithTheBattlesPoolLooksAreReusedAndComeBackFresh) {
    ScopedResourcePool scoped;
    ResourcePool& looks = scoped.pool;
    Enemy* e = makeEnemy(500, 300, false, 100);
    engine::RefPtr<engine::Armature> body(e->armature());
    ASSERT_TRUE(body);
    e->setScaleY(0.5);
    e->fix();
    engine::RefPtr<engine::Armature> aura(dynamic_cast<engine::Armature*>(e->_fixEffect.get()));
    ASSERT_TRUE(aura);
    ASSERT_FALSE(aura->bones().empty());
    // A life's marks on the aura: a hidden bone, its movement moved on.
    aura->bones().front()->setDisplayVisible(false);
    h().runUntil([&] { return aura->currentMovement() == "cycle"; }, 5);
    recycle(e);
    EXPECT_EQ(body->parent(), nullptr);
    EXPECT_EQ(aura->parent(), nullptr);

    // The same object for the next wave wears the same looks, as new.
    Enemy* next = makeEnemy(600, 200, false, 100);
    ASSERT_EQ(next, e);
    EXPECT_EQ(next->armature(), body.get());
    EXPECT_EQ(body->parent(), next);
    EXPECT_EQ(body->positionX(), enemyResource().boundingbox.x);
    next->fix();
    EXPECT_EQ(next->_fixEffect.get(), aura.get());
    EXPECT_EQ(aura->currentMovement(), "start");
    EXPECT_FLOAT_EQ(aura->scaleY(), 1.0f);
    EXPECT_TRUE(aura->bones().front()->isDisplayVisible());
    // The aura goes from its start to its cycle again: its callback is the new life's.
    h().runUntil([&] { return aura->currentMovement() == "cycle"; }, 5);
    EXPECT_EQ(aura->currentMovement(), "cycle");

    // Looks in use are never handed out twice.
    Enemy* other = makeEnemy(700, 200, false, 100);
    other->fix();
    EXPECT_NE(other->armature(), body.get());
    EXPECT_NE(other->_fixEffect.get(), aura.get());
    EXPECT_EQ(looks.lookCount("TESTENEMY"), 2u);
    EXPECT_EQ(looks.lookCount("monsteroptfor"), 2u);
}

// The anger's flashes are the battle's, reused once played: an enemy that leaves takes away
// only the flashes still on it, never those another enemy now wears.
TEST_F(EnemyTest, LeavingEnemyTakesNoFlashFromAnotherAngryOne) {
    ASSERT_EQ(g_gameLayer, gl);
    Enemy* first = makeEnemy(700, 500, true, 1000, true);
    first->onDamage(500);
    h().runUntil([&] { return first->_collisionable && effects(first) == 0; }, 5);
    ASSERT_EQ(effects(first), 0);

    Enemy* second = makeEnemy(300, 500, true, 1000, true);
    second->onDamage(500);
    h().runFor(0.3);
    const int shown = effects(second);
    ASSERT_GT(shown, 0);
    recycle(first);
    EXPECT_EQ(effects(second), shown);
}
