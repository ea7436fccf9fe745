// The level start and the waves: the opening show, slot filling with set-up delays, branch
// group timing, a boss wave's intro, and the end of the last wave.
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "ResourcePool.h"
#include "data/FighterDefine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "scenes/LoadingScene.h"
#include "data/FormationDefine.h"
#include "data/PathDefine.h"

namespace battle_test {
namespace {

using LevelWaves = LevelFixture;

// Copies the list, so a test can call forceRemove on each enemy while looping and keep pointers to
// enemies that have since left the list. The cast relies on _enemyList holding nothing but Enemy
// objects.
std::vector<Enemy*> enemies(GameLayer* gl) {
    std::vector<Enemy*> out;
    for (Object* o : gl->_enemyList.items()) out.push_back(static_cast<Enemy*>(o));
    return out;
}

// The one test on the plain level fixture that lets the opening show run: SetUp has already
// started it, so the first checks see the state before any frame has passed.
TEST_F(LevelWaves, TheOpeningShowFliesTheHeroInAndStartsWaveOne) {
    ASSERT_NE(gl->_hero, nullptr);
    EXPECT_EQ(gl->_heroList.size(), 1u);
    ASSERT_NE(gl->_levelInfo, nullptr);
    EXPECT_EQ(gl->_totalWave, 12);
    EXPECT_EQ(gl->_curWave, 0);
    EXPECT_FALSE(cl->_touchable);
    EXPECT_FALSE(gl->_hero->_ready);

    h().runFor(1.5);
    h().step();
    EXPECT_NEAR(gl->_hero->_x, 150, 1);
    EXPECT_NEAR(gl->_hero->_y, 320, 1);
    EXPECT_EQ(played("mission_start"), 1);
    EXPECT_EQ(gl->_curWave, 0);  // the start effect is still playing

    // Touch control, readiness and fire are checked only here because they come with wave one,
    // after the start effect has ended. The 10 s is a limit, not an expected time.
    ASSERT_TRUE(h().runUntil([&] { return gl->_curWave == 1; }, 10));
    EXPECT_TRUE(cl->_touchable);
    EXPECT_TRUE(gl->_hero->_ready);
    EXPECT_TRUE(gl->_hero->_fire);
    EXPECT_EQ(gl->_enemyList.size(), 4u);
}

// Each case places one group and compares positions by index, so the order of the entries matters
// as well as their number.
TEST_F(LevelWaves, SlotsFillInOrderAndEntriesBeyondThemMakeNothing) {
    skipOpenShow();
    struct Case {
        const char* formation;
        int entries;
        std::vector<engine::Vec2> slots;  // expected point of each placed entry
    };
    const double W = 960;
    // The triangle has three slots for five entries, so the last two are dropped. In the second
    // formation all six entries find a slot, the first four sharing one point and the other two
    // another.
    const std::vector<Case> cases = {
        {"triangle_Z", 5, {{W, 320}, {W + 100, 160}, {W + 100, 480}}},
        {"fpoint_8_t_b", 6, {{W, 500}, {W, 500}, {W, 500}, {W, 500}, {W, 140}, {W, 140}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        WaveGroup group;
        group.formation = {c.formation, {0, 0}};
        for (int i = 0; i < c.entries; ++i) group.list.push_back(still());
        // Taken before placement so that the difference shows what this group took from the pool.
        // A surplus entry must not leave an enemy marked busy that is in no list.
        const size_t before = pool->busyCount(OBJECT_TYPE_ENEMY);
        gl->createEnemy(group);
        auto placed = enemies(gl);
        ASSERT_EQ(placed.size(), c.slots.size());
        EXPECT_EQ(pool->busyCount(OBJECT_TYPE_ENEMY) - before, c.slots.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i]->_x, c.slots[i].x, 1e-6) << i;
            EXPECT_NEAR(placed[i]->_y, c.slots[i].y, 1e-6) << i;
            // Placement and set-up are separate steps: the enemy already stands in its slot, while
            // _init stays false until its delay has passed.
            EXPECT_FALSE(placed[i]->_init);
        }
        // Entry i is set up 0.1 x (i - 1) s after placement.
        std::map<Enemy*, double> setUpAt;
        double t = 0;
        while (t < 1 && setUpAt.size() < placed.size()) {
            h().step();
            t += engine::test::Harness::kDt;
            // Only the first step at which an enemy is seen set up is recorded; later steps must
            // not overwrite the time.
            for (Enemy* e : placed)
                if (e->_init && !setUpAt.count(e)) setUpAt[e] = t;
        }
        ASSERT_EQ(setUpAt.size(), placed.size());
        // The index counts from zero here, so the third enemy is expected at 0.2 s and the sixth
        // at 0.5 s. Times are sampled once a step, hence the tolerance of one and a half steps.
        for (size_t i = 0; i < placed.size(); ++i)
            EXPECT_NEAR(setUpAt[placed[i]], 0.1 * i, 1.5 * engine::test::Harness::kDt) << i;
        for (Enemy* e : placed) {
            EXPECT_GE(e->_level, 1);
            EXPECT_LE(e->_level, 2);
            e->forceRemove();
        }
        gl->_levelInfo = nullptr;  // no wave logic while the list empties
        // The removed enemies leave the list during this step. The next case needs it empty, since
        // it takes everything in the list as its own placements.
        h().step();
        ASSERT_TRUE(gl->_enemyList.empty());
    }
}

TEST_F(LevelWaves, AngryTracksComeSwitchedOffWithTheAngryPath) {
    skipOpenShow();
    gl->_levelInfo = nullptr;
    WaveGroup group;
    group.formation = {"fpoint_1_0_0", {0, 300}};
    EnemyEntry boss = still(true);
    boss.path = "LH001";
    boss.shootPos = {{"gun", {"Kong"}}};
    boss.shootPos_angry = ShootTracks{{"gun", {"DF_101", "DF_102"}}};
    boss.path_angry = "LH002";
    group.list = {boss};
    gl->createEnemy(group);
    auto* e = enemies(gl).at(0);
    // Checked before any frame runs, so createEnemy itself must have filled in the track names,
    // each with "angry" appended, and looked up the path.
    EXPECT_EQ(e->_trackAngry, (std::vector<std::string>{"DF_101angry", "DF_102angry"}));
    EXPECT_EQ(e->_pathAngry, PathDefine::find("LH002"));
    // The boss subtype is checked only after the set-up has had time to run; the group's single
    // entry has no delay of its own.
    h().runFor(0.1);
    EXPECT_EQ(e->_objectSubType, OBJECT_SUBTYPE_ENEMY_BOSS);
}

// The two enemies that must stay unmarked each break one condition: one stands far beyond the
// right edge, the other is on screen but is a boss.
TEST_F(LevelWaves, ADeathMarksAtMostTwoOnScreenOrdinaryEnemies) {
    skipOpenShow();
    gl->_levelInfo = nullptr;
    std::vector<Enemy*> on;
    for (int i = 0; i < 4; ++i) on.push_back(placeEnemy(300 + 100 * i, 300));
    Enemy* off = placeEnemy(2000, 300);
    Enemy* boss = placeEnemy(500, 500);
    boss->_objectSubType = OBJECT_SUBTYPE_ENEMY_BOSS;
    for (int death = 1; death <= 3; ++death) {
        gl->onEnemyCollisionDie(on[0]);
        int marked = 0;
        for (Enemy* e : on) marked += e->_fixEffect != nullptr;
        // Each death marks one or two more enemies until all four are marked: after the second
        // death two to four carry an effect, after the third three or four.
        EXPECT_GE(marked, std::min(4, death));
        EXPECT_LE(marked, std::min(4, 2 * death));
        EXPECT_EQ(off->_fixEffect, nullptr);
        EXPECT_EQ(boss->_fixEffect, nullptr);
    }
}

// The fourth entry's set-up is due 0.3 s after placement. It is removed after one step, and the
// 0.5 s run then passes the moment at which the set-up would have come.
TEST_F(LevelWaves, AnEnemyRemovedBeforeItsSetUpIsNeverSetUp) {
    skipOpenShow();
    gl->_levelInfo = nullptr;
    WaveGroup group;
    group.formation = {"fpoint_4_0_0", {0, 0}};
    for (int i = 0; i < 4; ++i) group.list.push_back(still());
    gl->createEnemy(group);
    Enemy* last = enemies(gl).back();
    h().step();
    last->forceRemove();
    h().step();
    EXPECT_FALSE(gl->_enemyList.contains(last));
    h().runFor(0.5);
    EXPECT_FALSE(last->_init);
}

// A script of two waves whose first has a branch group; the placements counted per second.
struct BranchCase {
    // Without a delay the first placement comes after 1 s; time is the interval between
    // placements. So an interval of 2.5 s gives 1, 3.5 and 6 s, and the next, at 8.5 s, falls
    // outside the window.
    std::optional<float> delay;
    float time;
    std::vector<double> expected;  // times of the branch placements within 8 s
};

TEST_F(LevelWaves, ABranchGroupComesAfterItsDelayThenEveryTimeUntilTheNextWave) {
    skipOpenShow();
    for (const BranchCase& c :
         {BranchCase{std::nullopt, 2.5f, {1, 3.5, 6}}, BranchCase{3.0f, 4.0f, {3, 7}}}) {
        SCOPED_TRACE(c.time);
        LevelScript script(2);
        script[0].main.formation = {"fpoint_1_0_0", {50, 300}};
        script[0].main.list = {still()};
        WaveGroup branch;
        branch.formation = {"fpoint_1_0_0", {80, 200}};
        branch.list = {still()};
        branch.delay = c.delay;
        branch.time = c.time;
        script[0].branch = branch;
        script[1].main.formation = {"fpoint_1_0_0", {50, 300}};
        script[1].main.list = {still()};
        gl->_levelInfo = &script;
        gl->_totalWave = 2;
        // createNextEnemy moves on to the following wave, so the counter goes back to zero for the
        // second case to start at wave one again.
        gl->_curWave = 0;
        gl->createNextEnemy();
        ASSERT_EQ(gl->_enemyList.size(), 1u);

        std::vector<double> at;
        // Starts at one for the main group's enemy, so that only branch placements show as growth
        // of the list.
        size_t count = 1;
        double t = 0;
        while (t < 8) {
            h().step();
            t += engine::test::Harness::kDt;
            if (gl->_enemyList.size() > count) at.push_back(t);
            count = gl->_enemyList.size();
        }
        ASSERT_EQ(at.size(), c.expected.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.expected[i], 0.05) << i;

        gl->createNextEnemy();  // wave 2 stops the branch group
        EXPECT_EQ(gl->_branchHandler, 0u);
        EXPECT_EQ(gl->_branchAction, 0u);
        count = gl->_enemyList.size();
        // Longer than either case's interval, so a branch group still running would have placed at
        // least one more enemy.
        h().runFor(10);
        EXPECT_EQ(gl->_enemyList.size(), count);

        // The script lives only for this pass of the loop, so the layer must let go of it here.
        // Clearing it before the removals also keeps the emptied list from driving the waves.
        gl->_levelInfo = nullptr;
        for (Enemy* e : enemies(gl)) e->forceRemove();
        h().step();
    }
}

// The branch has no delay, so its first placement is due at 1 s. Wave two starts at 0.5 s, and the
// two enemies left are the main ones of the two waves.
TEST_F(LevelWaves, ABranchStoppedBeforeItsFirstPlacementPlacesNothing) {
    skipOpenShow();
    LevelScript script(2);
    for (Wave& w : script) {
        w.main.formation = {"fpoint_1_0_0", {50, 300}};
        w.main.list = {still()};
    }
    WaveGroup branch;
    branch.formation = {"fpoint_1_0_0", {80, 200}};
    branch.list = {still()};
    branch.time = 1;
    script[0].branch = branch;
    gl->_levelInfo = &script;
    gl->_totalWave = 2;
    gl->createNextEnemy();
    h().runFor(0.5);
    gl->createNextEnemy();
    h().runFor(3);
    EXPECT_EQ(gl->_enemyList.size(), 2u);
}

TEST_F(LevelWaves, ABossWaveClearsTheScreenWarnsThenPlacesItsGroups) {
    skipOpenShow();
    Hero* hero = gl->_hero;
    // Fire on and _hurtable off are the opposite of what the boss wave must set, so the checks
    // after createNextEnemy prove a change.
    hero->_ready = true;
    hero->startFire();
    hero->_hurtable = false;
    LevelScript script(2);
    script[0].main.formation = {"fpoint_1_0_0", {50, 300}};
    script[0].main.list = {still()};
    script[1].main.formation = {"fpoint_2_0_0", {-300, 300}};
    EnemyEntry boss = still(true);
    boss.hpbar = 3;
    script[1].main.list = {still(), boss};
    gl->_levelInfo = &script;
    gl->_totalWave = 2;
    // The next call therefore starts wave two, which is both the boss wave and the last one. That
    // is why clearing the screen could be mistaken for a win.
    gl->_curWave = 1;

    // Leftovers of the previous wave: a tool, a bullet; the boss wave removes them.
    Object* tool = pool->getObject(OBJECT_TYPE_TOOL);
    tool->setPosition(500, 300);
    gl->_toolList.push_back(tool);
    BulletSpec spec;
    fireBullet(OBJECT_TYPE_ENEMY, 600, 300, spec, 180);

    gl->createNextEnemy();
    EXPECT_EQ(gl->_curWave, 2);
    EXPECT_FALSE(hero->_fire);
    EXPECT_TRUE(hero->_hurtable);
    h().step();
    EXPECT_TRUE(gl->_toolList.empty());
    EXPECT_TRUE(gl->_enemyBulletList.empty());
    EXPECT_TRUE(gl->_enemyList.empty());
    EXPECT_FALSE(gl->_gameOver);  // the emptied screen does not end the last wave

    h().runFor(1.25);
    // A sound name absent from the table would give -1, so zero also proves that the name is
    // known.
    EXPECT_EQ(played("warning"), 0);
    h().runFor(0.1);
    EXPECT_EQ(played("warning"), 1);
    EXPECT_TRUE(gl->_enemyList.empty());

    ASSERT_TRUE(h().runUntil([&] { return !gl->_enemyList.empty(); }, 10));
    EXPECT_EQ(gl->_enemyList.size(), 2u);
    EXPECT_TRUE(hero->_fire);
    EXPECT_EQ(cl->_bossBars, 3);
    EXPECT_TRUE(musicIs("bgm_boss"));
    // The boss is the second entry, set up 0.1 s after placement, and its subtype is not to be
    // relied on before then.
    h().runFor(0.2);
    int bosses = 0;
    for (Enemy* e : enemies(gl)) bosses += e->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS;
    EXPECT_EQ(bosses, 1);
}

TEST_F(LevelWaves, TheLastWaveEmptiedWinsATenthOfASecondLater) {
    skipOpenShow();
    LevelScript script(1);
    script[0].main.formation = {"fpoint_2_0_0", {-300, 300}};
    script[0].main.list = {still(), still()};
    gl->_levelInfo = &script;
    gl->_totalWave = 1;
    gl->createNextEnemy();
    h().runFor(0.3);
    auto placed = enemies(gl);
    ASSERT_EQ(placed.size(), 2u);
    placed[0]->forceRemove();
    h().step();
    EXPECT_FALSE(gl->_gameOver);
    // Much longer than the win's delay, so one remaining enemy is shown to hold the win back and
    // not merely to postpone it.
    h().runFor(0.5);
    EXPECT_FALSE(gl->_gameOver);
    placed[1]->forceRemove();
    h().step();
    // Together with the step before it this stays short of the 0.1 s delay; the next 0.1 s takes
    // the total past it.
    h().runFor(0.05);
    EXPECT_FALSE(gl->_gameOver);
    h().runFor(0.1);
    EXPECT_TRUE(gl->_gameOver);
    EXPECT_TRUE(h().log().contains("[GameLayer:gameOver]:游戏结束: \ttrue"));
    EXPECT_EQ(played("mission_complete"), 1);
    EXPECT_FALSE(cl->_touchable);
    EXPECT_FALSE(gl->_hero->_fire);
}

TEST_F(LevelWaves, NoWinWhileTheHeroIsDeadOrABossIsDying) {
    skipOpenShow();
    LevelScript script(1);
    script[0].main.formation = {"fpoint_1_0_0", {-300, 300}};
    script[0].main.list = {still()};
    gl->_levelInfo = &script;
    gl->_totalWave = 1;
    for (int variant = 0; variant < 2; ++variant) {
        gl->_curWave = 0;
        gl->createNextEnemy();
        h().runFor(0.1);
        if (variant == 0) gl->_hero->_hp = 0;
        if (variant == 1) gl->_bossDying = true;
        enemies(gl)[0]->forceRemove();
        h().runFor(0.5);
        EXPECT_FALSE(gl->_gameOver) << variant;
        // Restored only after the check, and no frame may run before the next pass refills the
        // list: an empty last wave with a living hero and no dying boss would count as won.
        gl->_hero->_hp = gl->_hero->_maxHp;
        gl->_bossDying = false;
    }
}

// With the battle's resource pool, as a loading scene leaves it.
class PreparedLevel : public LevelFixture {
protected:
    void SetUp() override {
        // The pool must exist before the base SetUp, because entering the scene builds the level
        // and makes its armatures there.
        LoadingScene::makeResourcePool();
        LevelFixture::SetUp();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        LoadingScene::releaseResourcePool();  // the director's exit has already
    }
};

TEST_F(PreparedLevel, TheWavesFindTheirArmaturesMadeAtTheLevelsStart) {
    ASSERT_TRUE(g_resourcePool);
    ASSERT_NE(gl->_levelInfo, nullptr);
    std::map<std::string, size_t> firstWave;
    for (const EnemyEntry& entry : (*gl->_levelInfo)[0].main.list) {
        const MonsterRow* row = g_dm->getMonsterData(entry.id);
        const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
        ASSERT_TRUE(res) << entry.id;
        // Counts enemies per armature, not per monster: two entries whose monsters share an
        // armature need two of it ready at the same time.
        ++firstWave[res->armature];
    }
    std::map<std::string, size_t> made;
    for (const auto& [name, n] : firstWave) {
        made[name] = g_resourcePool->lookCount(name);
        EXPECT_GE(made[name], n) << name;
    }
    EXPECT_GT(g_resourcePool->lookCount("monsteroptfor"), 0u);

    // The first wave's enemies wear those: none is made during play.
    ASSERT_TRUE(h().runUntil([&] { return gl->_curWave == 1; }, 10));
    // Gives the delayed set-ups time to run, since the entries of a wave are set up 0.1 s apart.
    h().runFor(1);
    for (Enemy* e : enemies(gl)) EXPECT_TRUE(e->armature());
    // The count includes armatures in use, so an unchanged number means that the enemies took
    // ready ones and no more were made.
    for (const auto& [name, n] : made) EXPECT_EQ(g_resourcePool->lookCount(name), n) << name;
}

}  // namespace
}  // namespace battle_test
