// The revive-for-gold popup over a paused battle: paid revives, too little gold, and declining.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/scene/Label.h"
#include "ui/Revive.h"

namespace battle_test {
namespace {

// Every test starts from open(), then calls the popup's handlers directly instead of tapping, and
// reads the outcome from the gold, the hero and the battle's _pause and _gameOver flags.
class ReviveTest : public LevelFixture {
protected:
    // The hero dead and the battle paused, as the revive offer finds them; the popup open.
    Revive* open(std::int64_t gold) {
        skipOpenShow();
        g_data->gold = gold;
        gl->_hero->_ready = true;
        gl->_hero->_hp = 0;
        gl->onHeroDie();
        // Must come before the popup is added: closeOffers() closes every Base child of the scene
        // except gl and cl.
        closeOffers();
        auto popup = Revive::create();
        scene->addChild(popup, 100);
        popup->showModal(true, true);
        return popup.get();
    }
    // The director's own revive offer is not what these tests look at.
    void closeOffers() {
        for (const auto& c : scene->children())
            if (c.get() != gl && c.get() != cl && dynamic_cast<Base*>(c.get()))
                static_cast<Base*>(c.get())->Close();
    }
    // Looks exactly two levels below gl, for a label whose whole text matches.
    bool notice() const {
        for (const auto& c : gl->children())
            for (const auto& d : c->children())
                if (auto* l = dynamic_cast<engine::Label*>(d.get());
                    l && l->string() == "金币不够，复活失败!")
                    return true;
        return false;
    }
};

TEST_F(ReviveTest, ShowsItsTitleAndPrice) {
    Revive* r = open(1000);
    EXPECT_EQ(r->goldNum, 500);
    EXPECT_EQ(r->Label_3->string(), "是否选择消耗金币复活");
    EXPECT_EQ(r->Label_num->string(), "500");
    EXPECT_EQ(r->Image_xinpian->picture().name, "map/Gold.png");
    r->setGoldNum(800);
    EXPECT_EQ(r->Label_num->string(), "800");
}

TEST_F(ReviveTest, ExactlyThePriceRevivesTheHero) {
    Revive* r = open(500);
    // The parent is still read through r after onConfirm(), so release is checked separately,
    // through this weak pointer, once two seconds have run.
    engine::WeakPtr<Revive> weak(r);
    r->onConfirm();
    EXPECT_EQ(g_data->gold, 0);
    EXPECT_TRUE(g_dm->savePending());
    EXPECT_EQ(r->parent(), nullptr);
    EXPECT_FALSE(gl->_pause);
    EXPECT_DOUBLE_EQ(gl->_hero->_hp, gl->_hero->_maxHp);
    EXPECT_TRUE(gl->_hero->_collisionable);
    h().runFor(2);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(gl->_gameOver);
}

// One gold short of the 500 price: nothing is taken and the pause ends at once, but the loss waits
// while the notice shows.
TEST_F(ReviveTest, TooLittleGoldTellsSoAndLosesTheBattle) {
    Revive* r = open(499);
    r->onConfirm();
    EXPECT_EQ(g_data->gold, 499);
    EXPECT_FALSE(gl->_pause);
    h().step();
    EXPECT_TRUE(notice());
    // Brackets the delay: not yet lost after one step plus 1.0 s, lost and the notice gone 0.2 s
    // later.
    h().runFor(1.0);
    EXPECT_FALSE(gl->_gameOver);
    h().runFor(0.2);
    EXPECT_TRUE(gl->_gameOver);
    EXPECT_FALSE(notice());
    EXPECT_DOUBLE_EQ(gl->_hero->_hp, 0);
}

// Unlike the short-of-gold path, the loss is immediate, with no frame run in between.
TEST_F(ReviveTest, DecliningLosesTheBattle) {
    Revive* r = open(1000);
    r->onCancel();
    EXPECT_FALSE(gl->_pause);
    EXPECT_TRUE(gl->_gameOver);
    EXPECT_EQ(g_data->gold, 1000);
}

}  // namespace
}  // namespace battle_test
