// Enemies as the director's waves make them: angry tracks and path handed over before the
// set-up, and kept when the object is taken again for the next wave inside its own recycling.
#include "LevelFixture.h"

using namespace battle_test;

namespace {

// The "float" track given here is looked up later as "floatangry", the key the enemy files its
// angry copy under.
EnemyEntry angryEntry(bool boss) {
    EnemyEntry e = still(boss);
    e.shootPos = {{"gun", {"track_test"}}};
    e.shootPos_angry = ShootTracks{{"gun", {"float"}}};
    e.path_angry = "path_lb";
    return e;
}

WaveGroup groupOf(EnemyEntry entry) {
    WaveGroup group;
    group.formation = {"fpoint_4_0_0", {-400, 0}};
    group.list.push_back(std::move(entry));
    return group;
}

// Null when the list is empty, so callers assert the result before using it; with several enemies
// it would be the last one visited.
Enemy* onlyEnemy(GameLayer* gl) {
    Enemy* found = nullptr;
    gl->_enemyList.forEach([&](Object* o) { found = static_cast<Enemy*>(o); });
    return found;
}

// An absent key counts as not running, and one stopped entry is enough to make the whole track
// false.
bool running(Enemy* e, const std::string& key) {
    auto it = e->_bulletTrack.find(key);
    if (it == e->_bulletTrack.end()) return false;
    for (const auto& entry : it->second)
        if (!entry.running) return false;
    return true;
}

}  // namespace

using EnemyWaveTest = LevelFixture;

TEST_F(EnemyWaveTest, BossGetsItsAngryTracksAndPathFromItsEntry) {
    skipOpenShow();
    gl->_levelInfo = nullptr;
    gl->createEnemy(groupOf(angryEntry(true)));
    Enemy* boss = onlyEnemy(gl);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->_trackAngry, std::vector<std::string>{"floatangry"});
    EXPECT_EQ(boss->_pathAngry, PathDefine::find("path_lb"));
    EXPECT_FALSE(running(boss, "floatangry"));
    h().runFor(0.2);
    ASSERT_TRUE(boss->_init);
    boss->startFire();
    // Exactly half is enough: with 1000 hit points, 500 damage leaves 500 and the anger starts.
    boss->onDamage(boss->_maxHp / 2);
    EXPECT_TRUE(boss->_angry);
    // Outlasts the 1 s move to mid-height, at whose end the angry tracks and path take over.
    h().runFor(1.1);
    EXPECT_TRUE(running(boss, "floatangry"));
    EXPECT_FALSE(running(boss, "track_test"));
    EXPECT_EQ(boss->_pathInfo.movePath, PathDefine::find("path_lb"));
}

TEST_F(EnemyWaveTest, NextWaveTakingTheSameObjectKeepsItsAngryConfiguration) {
    skipOpenShow();
    // Static because the layer keeps only a pointer to the script, which must outlive this test
    // body.
    static const LevelScript script = {Wave{groupOf(still())}, Wave{groupOf(angryEntry(false))}};
    gl->_levelInfo = &script;
    gl->_totalWave = 2;
    gl->_curWave = 0;
    gl->createNextEnemy();
    Enemy* first = onlyEnemy(gl);
    ASSERT_TRUE(first);
    h().runFor(0.2);
    // Its return to the pool starts wave 2, whose enemy is this very object.
    first->forceRemove();
    h().step();
    EXPECT_EQ(gl->_curWave, 2);
    Enemy* second = onlyEnemy(gl);
    // The same address proves the object was reused, without which the checks below would say
    // nothing about recycling.
    ASSERT_EQ(second, first);
    EXPECT_EQ(second->_trackAngry, std::vector<std::string>{"floatangry"});
    EXPECT_EQ(second->_pathAngry, PathDefine::find("path_lb"));
    EXPECT_EQ(second->_bulletTrack.count("floatangry"), 1u);
    h().runFor(0.2);
    EXPECT_TRUE(second->_init);
    // Checked again after the set-up, which must not clear what was handed over before it.
    EXPECT_EQ(second->_trackAngry, std::vector<std::string>{"floatangry"});
}
