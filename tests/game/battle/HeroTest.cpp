// The hero built from the equipped role: tracks per fire-power level, wings and their shoot
// positions, violent mode, equipment, pickups, damage and the report of its death.
#include <optional>
#include <set>

#include "BattleFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/AnalyticsSwap.h"

using namespace battle_test;

namespace {

constexpr double kDt = 1.0 / 60;

class HeroTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        dm->loadRole();
        dm->loadEquipment();
        previousDm = g_dm;
        g_dm = dm.get();
        g_data = &dm->_data;
        analytics = analyticsSwap.emplace().recording();
        for (const char* file : {"res/animation/VORKAN006/VORKAN006.ExportJson",
                                 "res/animation/WING1/WING1.ExportJson"})
            ASSERT_TRUE(engine::SkeletonStore::instance().addFile(file));
        engine::FrameCache::instance().addSheet("res/image/weapon.plist");
    }

    void TearDown() override {
        BattleFixture::TearDown();
        analyticsSwap.reset();
        g_dm = previousDm;
    }

    // The hero as the director makes it: the equipped role at its owned level, at (-250,
    // middle), then placed on screen, ready and in the hero list.
    Hero* makeHero(const FighterResource* res = FighterDefine::find("UCQZ")) {
        const RoleRow* row = dm->getRoleData(dm->_data.curRole, 1);
        EXPECT_TRUE(row);
        auto* hero = static_cast<Hero*>(pool->getObject(OBJECT_TYPE_HERO));
        FighterInitParam p;
        p.res = res;
        p.data = FighterStats::from(*row);
        p.x = -250;
        p.y = SCREEN_HEIGHT / 2;
        hero->init(p);
        hero->setPosition(200, 300);
        hero->_ready = true;
        gl->_heroList.push_back(hero);
        gl->_hero = hero;
        return hero;
    }

    static bool running(Hero* hero, const std::string& key) {
        auto it = hero->_bulletTrack.find(key);
        if (it == hero->_bulletTrack.end()) return false;
        for (const auto& e : it->second)
            if (!e.running) return false;
        return true;
    }

    // Every main track of the given level runs and no other main track does; every wing's
    // tracks of that level run exactly when the wing is shown.
    static void expectLevel(Hero* hero, int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(hero->_curUpgradeLevel, level);
        for (int i = 1; i <= 4; ++i)
            for (const std::string& id : hero->_trackIds[i - 1])
                EXPECT_EQ(running(hero, id), i == level) << id;
        ASSERT_EQ(hero->_wingList.size(), 4u);
        for (int w = 1; w <= 4; ++w) {
            HeroWing& wing = *hero->_wingList[w - 1];
            EXPECT_EQ(wing.visible, w <= level) << "wing " << w;
            EXPECT_EQ(wing.isVisible(), w <= level) << "wing " << w;
            for (int j = 1; j <= 4; ++j)
                for (const std::string& id : wing.trackIDs[j - 1])
                    EXPECT_EQ(running(hero, id), w <= level && j == level) << id;
        }
    }

    static bool wingBonesShown(Hero* hero) {
        engine::Armature* a = hero->armature();
        bool any = false;
        for (int i = 1; i <= 4; ++i) {
            engine::Bone* b = a->bone("Wing" + std::to_string(i));
            if (!b) continue;
            any = true;
            if (!b->isDisplayVisible()) return false;
        }
        return any;
    }

    int sounds(const std::string& file) const {
        int n = 0;
        for (const auto& c : rec->calls())
            if (c.op == engine::RecordingAudio::Op::PlayEffect &&
                c.file.find(file) != std::string::npos)
                ++n;
        return n;
    }

    class Tool* tool(int subType) {
        auto* t = static_cast<class Tool*>(pool->getObject(OBJECT_TYPE_TOOL));
        t->_objectSubType = subType;
        return t;
    }

    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    engine::RecordingAnalytics* analytics = nullptr;

private:
    DataManager* previousDm = nullptr;
    std::optional<engine::test::RecordingAnalyticsSwap> analyticsSwap;
};

}  // namespace

TEST_F(HeroTest, SetUpFromRoleWeaponAndArmour) {
    Hero* hero = makeHero();
    EXPECT_TRUE(hero->_init);
    EXPECT_FALSE(hero->_fire);
    // Role 1000 / 20, weapon 0 / 10, armour 200 / 0.
    EXPECT_EQ(hero->_hp, 1200);
    EXPECT_EQ(hero->_maxHp, 1200);
    EXPECT_EQ(hero->_damage, 30);
    // The resource's tracks per level, as given; wing copies carry the wing's number.
    EXPECT_EQ(std::set<std::string>(hero->_trackIds[0].begin(), hero->_trackIds[0].end()),
              (std::set<std::string>{"hero0", "follow1"}));
    EXPECT_EQ(std::set<std::string>(hero->_trackIds[3].begin(), hero->_trackIds[3].end()),
              (std::set<std::string>{"hero3", "follow4"}));
    EXPECT_EQ(hero->_wingList[2]->trackIDs[1], std::vector<std::string>{"Fuyou223"});
    expectLevel(hero, 1);
    // The ellipse of a 100 x 100 box.
    EXPECT_FLOAT_EQ(hero->_centre.x, -100);
    EXPECT_DOUBLE_EQ(hero->_shortHalfAxis, 100 / 1.5);
    EXPECT_DOUBLE_EQ(hero->_longHalfAxis, 300);
    EXPECT_FALSE(wingBonesShown(hero));
    // The weapon's picture on its bone.
    engine::Bone* weapon = hero->armature()->bone("weapon");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->currentFrame(),
              engine::FrameCache::instance().frame("weapon_710001.png").get());
}

TEST_F(HeroTest, LevelChangesSwitchTracksAndSpreadTheWings) {
    Hero* hero = makeHero();
    hero->startFire();
    hero->updateWing(40);  // a drag's turn is lost at the next change
    struct Case {
        int level;
        std::vector<engine::Vec2> wings;  // shown wings, relative to the hero's centre
    };
    for (const Case& c : {Case{2, {{-33.33f, 0}, {-166.67f, 0}}},
                          Case{3, {{-33.33f, 0}, {-133.33f, 259.81f}, {-133.33f, -259.81f}}},
                          Case{4, {{-33.33f, 0}, {-100, 300}, {-166.67f, 0}, {-100, -300}}}}) {
        hero->upgradeLevel(1);
        expectLevel(hero, c.level);
        for (size_t i = 0; i < c.wings.size(); ++i) {
            HeroWing& wing = *hero->_wingList[i];
            EXPECT_NEAR(wing.position().x, c.wings[i].x, 0.01) << c.level << " wing " << i + 1;
            EXPECT_NEAR(wing.position().y, c.wings[i].y, 0.01) << c.level << " wing " << i + 1;
        }
    }
    // Capped at 4; a revive-style forced step of 4 from 4 changes no track either.
    hero->upgradeLevel(1);
    hero->upgradeLevel(4, true);
    expectLevel(hero, 4);
    // Down again: raised to at least 1.
    hero->upgradeLevel(-9);
    expectLevel(hero, 1);
}

TEST_F(HeroTest, LevelStaysWhileNotFiringUnlessForced) {
    Hero* hero = makeHero();
    hero->upgradeLevel(1);
    expectLevel(hero, 1);
    // An upgrade picked up during a boss wave's intro: tip and sound, no level.
    int bombs = sounds("bomb");
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_UPGRADE));
    EXPECT_EQ(sounds("bomb"), bombs + 1);
    expectLevel(hero, 1);
    // The revive forces level 4 with its violent mode.
    hero->upgradeLevel(4, true);
    expectLevel(hero, 4);
    EXPECT_TRUE(wingBonesShown(hero));
    EXPECT_DOUBLE_EQ(hero->_upgradeTimer, HERO_VIOLENT_TIME);
}

TEST_F(HeroTest, ViolentModeLastsItsTimeAndRestartsOnAnotherUpgrade) {
    Hero* hero = makeHero();
    hero->startFire();
    hero->upgradeLevel(2);
    hero->upgradeLevel(1);
    EXPECT_EQ(sounds("levelmax"), 1);
    EXPECT_TRUE(wingBonesShown(hero));
    // 2 s in, another upgrade keeps level 4, restarts the time and plays "levelmax" again.
    for (int i = 0; i < 120; ++i) hero->update(kDt);
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_UPGRADE));
    EXPECT_EQ(sounds("levelmax"), 2);
    EXPECT_DOUBLE_EQ(hero->_upgradeTimer, HERO_VIOLENT_TIME);
    // Just short of the restarted 3.2 s it is still violent; then it drops to 3.
    for (int i = 0; i < 190; ++i) hero->update(kDt);
    EXPECT_EQ(hero->_curUpgradeLevel, 4);
    for (int i = 0; i < 3; ++i) hero->update(kDt);
    expectLevel(hero, 3);
    EXPECT_FALSE(wingBonesShown(hero));
}

TEST_F(HeroTest, ViolentModeEndingWhileNotFiringWaitsForTheFire) {
    Hero* hero = makeHero();
    hero->startFire();
    hero->upgradeLevel(3);
    hero->stopFire();
    for (int i = 0; i < 240; ++i) hero->update(kDt);
    EXPECT_EQ(hero->_curUpgradeLevel, 4);
    EXPECT_FALSE(wingBonesShown(hero));
    hero->startFire();
    hero->update(kDt);
    expectLevel(hero, 3);
}

TEST_F(HeroTest, WingShootPositionsFollowTheWings) {
    Hero* hero = makeHero();
    hero->startFire();
    hero->upgradeLevel(1);  // wings 1 and 2
    for (auto& wing : hero->_wingList) {
        auto it = hero->_shootPosAdd.find(wing->gunName);
        ASSERT_NE(it, hero->_shootPosAdd.end()) << wing->gunName;
        EXPECT_EQ(it->second, &wing->pos);
    }
    const double hidden = hero->_wingList[2]->radian;
    // A drag of 30 units up turns the shown wings 30 degrees anticlockwise.
    hero->updateWing(30);
    HeroWing& second = *hero->_wingList[1];
    EXPECT_NEAR(second.radian, M_PI + rad(30), 1e-9);
    EXPECT_NEAR(second.pos.x, -100 + 100 / 1.5 * std::cos(M_PI + rad(30)), 1e-9);
    EXPECT_NEAR(second.pos.y, 300 * std::sin(M_PI + rad(30)), 1e-9);
    EXPECT_FLOAT_EQ(second.position().x, float(second.pos.x));
    EXPECT_EQ(hero->_wingList[2]->radian, hidden);

    // Wing 2's copy of its level-2 track fires from its own shoot position.
    const TrackEntry& entry = TrackDefine::find("Fuyou22")->front();
    std::set<long> xs;
    for (int i = 0; i < 60; ++i) hero->update(kDt);
    for (Bullet* b : bullets(gl->_heroBulletList)) xs.insert(std::lround(b->_x * 100));
    EXPECT_TRUE(xs.count(std::lround((hero->_x + second.pos.x + entry.x) * 100)));
}

TEST_F(HeroTest, GunOffsetOfTheWeaponMovesTheWeaponVolleys) {
    EquipmentRow& row = dm->_weaponList["710001"][1];
    row.offsetX = 12;
    row.offsetY = -3;
    Hero* hero = makeHero();
    EXPECT_FLOAT_EQ(hero->_gunOffset.x, 12);
    EXPECT_FLOAT_EQ(hero->_gunOffset.y, -3);
    hero->startFire();
    for (int i = 0; i < 30; ++i) hero->update(kDt);
    const FighterResource* res = FighterDefine::find("UCQZ");
    const engine::Vec2 weapon = res->shootPos.at("weapon");
    const TrackEntry& e = TrackDefine::find("hero0")->front();
    bool found = false;
    for (Bullet* b : bullets(gl->_heroBulletList))
        if (std::fabs(b->_x - (hero->_x + weapon.x + e.x + 12)) < 1e-3) found = true;
    EXPECT_TRUE(found);
}

TEST_F(HeroTest, PickupsAreReportedWhateverTheHurtSwitch) {
    Hero* hero = makeHero();
    hero->_hurtable = false;  // the kill bomb or a revive's blink
    const int protects = dm->getToolNum("protect"), kills = dm->getToolNum("kill");
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_PROTECT));
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_KILL));
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_KILL));
    EXPECT_EQ(dm->getToolNum("protect"), protects + 1);
    EXPECT_EQ(dm->getToolNum("kill"), kills + 2);
    EXPECT_EQ(analytics->count(engine::Analytics::Kind::Event, "get_hudun"), 1);
    EXPECT_EQ(analytics->count(engine::Analytics::Kind::Event, "get_bisha"), 2);
    EXPECT_EQ(sounds("bomb"), 3);
    // Jewels only queue their sound; no balance changes.
    const auto jewels = dm->_data.jewel;
    auto* item = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
    EXPECT_FALSE(hero->onCollision(item));
    EXPECT_FALSE(hero->onCollision(item));
    EXPECT_EQ(gl->_MusicStar, (std::vector<int>{2, 2}));
    EXPECT_EQ(dm->_data.jewel, jewels);
    // Another hero is no pickup.
    h().log().clear();
    EXPECT_FALSE(hero->onCollision(hero));
    EXPECT_TRUE(h().log().contains("[Hero:onCollision]:不合法的对象类型"));
    // An uncollidable hero picks up nothing.
    hero->_collisionable = false;
    hero->onCollision(tool(OBJECT_SUBTYPE_TOOL_KILL));
    EXPECT_EQ(dm->getToolNum("kill"), kills + 2);
}

TEST_F(HeroTest, DamageAndDeathReportedOnce) {
    Hero* hero = makeHero();
    hero->startFire();
    BulletSpec spec;
    spec.speed = 0;
    Bullet* b = fireBullet(OBJECT_TYPE_ENEMY, 200, 300, spec, 180, 700);
    Enemy* crash = placeEnemy(200, 300);
    crash->_cdamage = 100;
    EXPECT_FALSE(hero->onCollision(b));
    EXPECT_EQ(hero->_hp, 500);
    EXPECT_NEAR(cl->_hpPercent, 500.0 / 12, 1e-9);
    EXPECT_FALSE(hero->onCollision(crash));
    EXPECT_EQ(hero->_hp, 400);
    // Not hurtable: nothing.
    hero->_hurtable = false;
    hero->onCollision(b);
    EXPECT_EQ(hero->_hp, 400);
    hero->_hurtable = true;

    // The killing hit: the director takes the hero off screen and out of the collisions.
    hero->onCollision(b);
    EXPECT_EQ(hero->_hp, 0);
    EXPECT_FALSE(hero->_fire);
    EXPECT_FALSE(hero->_collisionable);
    EXPECT_DOUBLE_EQ(hero->_x, -screenWidth() / 2);
    // A dead hero hit again (were it still collidable) has no second death to report.
    hero->_collisionable = true;
    hero->setPosition(200, 300);
    EXPECT_FALSE(hero->onCollision(b));
    EXPECT_DOUBLE_EQ(hero->_x, 200);
    // After a revive it can die again.
    hero->_hp = hero->_maxHp;
    hero->onCollision(b);
    hero->onCollision(b);
    EXPECT_DOUBLE_EQ(hero->_x, -screenWidth() / 2);
}

TEST_F(HeroTest, ResourceWithoutAllLevelsStopsTheSetUp) {
    // The fighters keep pointers into their resources until the pool is emptied.
    static FighterResource res = *FighterDefine::find("UCQZ");
    res.role_track->resize(2);
    Hero* hero = makeHero(&res);
    EXPECT_TRUE(h().log().contains("[Hero:init]:主机弹幕不存在"));
    EXPECT_FALSE(hero->_init);
    EXPECT_EQ(hero->_curUpgradeLevel, 0);
    EXPECT_TRUE(hero->_wingList.empty());

    static FighterResource wings = *FighterDefine::find("UCQZ");
    wings.wing_track->resize(3);
    auto* other = makeHero(&wings);
    EXPECT_TRUE(h().log().contains("[Hero:init]:僚机弹幕不存在"));
    EXPECT_FALSE(other->_init);
    EXPECT_EQ(other->_wingList.size(), 1u);
}
