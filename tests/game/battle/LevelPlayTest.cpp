// Every level played headless from its loading scene to its win, with every enemy removed as
// soon as it is placed: each wave, branch group and boss intro of every script runs once.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "data/LevelDefine.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"
#include "scenes/LoadingScene.h"

namespace battle_test {
namespace {

using LevelPlay = GameFixture;

TEST_F(LevelPlay, EveryLevelRunsThroughAllItsWavesToAWin) {
    for (int level = 1; level <= LevelDefine::count(); ++level) {
        SCOPED_TRACE(level);
        g_dm->_runTime.curLevel = level;
        h().runScene(engine::makeRef<LoadingScene>());
        ASSERT_TRUE(h().runUntil(inBattle, 30));
        ASSERT_NE(g_gameLayer, nullptr);
        GameLayer* gl = g_gameLayer;
        int waves = 0;
        const bool won = h().runUntil(
            [&] {
                if (gl->_curWave > waves) waves = gl->_curWave;
                gl->_enemyList.forEach([](Object* e) { e->forceRemove(); });
                return gl->_gameOver;
            },
            600);
        ASSERT_TRUE(won);
        EXPECT_EQ(waves, gl->_totalWave);
        EXPECT_GT(gl->_hero->_hp, 0);
        EXPECT_EQ(h().log().count("[GameLayer:gameOver]:游戏结束: \ttrue"), level);
    }
    EXPECT_TRUE(h().errors().empty());
}

}  // namespace
}  // namespace battle_test
