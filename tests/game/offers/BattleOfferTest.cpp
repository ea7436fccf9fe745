// The revive offer in a real battle: accepting it brings the hero back and the battle goes on;
// declining it loses the battle.
#include "tests/game/battle/LevelFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/Victory.h"
#include "util/ShowGiftPackage.h"

namespace {

struct BattleOffer : battle_test::LevelFixture {};

// The death is staged by hand: zero hit points, then onHeroDie, which pauses the battle and offers
// pack 15. Accepting must restore full hit points and collisions as well as lift the pause.
TEST_F(BattleOffer, AcceptedReviveBringsTheHeroBackAndResumes) {
    skipOpenShow();
    Hero* hero = gl->_hero;
    ASSERT_NE(hero, nullptr);
    hero->_ready = true;
    hero->_hp = 0;
    gl->onHeroDie();
    GiftPop* pop = offers_test::shownOffer(scene.get());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->id, 15);
    EXPECT_TRUE(gl->_pause);
    pop->onBuyClick(nullptr, engine::TouchPhase::Ended);
    EXPECT_EQ(offers_test::shownOffer(scene.get()), nullptr);
    EXPECT_FALSE(gl->_pause);
    EXPECT_FALSE(gl->_gameOver);
    EXPECT_DOUBLE_EQ(hero->_hp, hero->_maxHp);
    EXPECT_TRUE(hero->_collisionable);
    // Lets the battle run on, so that a defeat arriving late would still be caught.
    h().runFor(1);
    EXPECT_FALSE(gl->_gameOver);
}

}  // namespace

namespace {

TEST_F(BattleOffer, AcceptedWinOfferTurnsTheLostResultIntoAWin) {
    skipOpenShow();
    g_data->unlockLevel = 1;
    g_dm->_runTime.enemy = 12;
    gl->gameOver(false);
    // The result layer does not appear at once after gameOver, so the test waits up to 10 s for
    // it; the offer follows later still.
    ASSERT_TRUE(h().runUntil([&] { return gl->victory.get() != nullptr; }, 10));
    Victory* result = gl->victory.get();
    EXPECT_FALSE(result->success);
    h().runFor(1);
    GiftPop* pop = offers_test::shownOffer(scene.get());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->id, 17);
    // Accepting changes the result already on screen and the record with it: three stars for level
    // 1, and level 2 unlocked.
    pop->onBuyClick(nullptr, engine::TouchPhase::Ended);
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->starNum, 3);
    EXPECT_EQ(g_data->MapStarLevel.at("1"), 3);
    EXPECT_EQ(g_data->unlockLevel, 2);
}

}  // namespace
