// Laser beams on the battle fixture: length and the nearest target, damage ticks, bursts, the
// tile strip, the owner's removal and the shield's forced removal.
#include <algorithm>

#include "BattleFixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace battle_test {
namespace {

constexpr double kDt = 0.125;  // exact in binary: burst and tick times fall on whole frames

class LaserTest : public BattleFixture {
protected:
    // A fighter's laser track: one beam entry.
    BulletTrack beamTrack(const char* image, const char* head, float time, float edelay,
                          int line = 1, float space = 0) {
        BulletSpec spec;
        spec.image = image;
        spec.head = head;
        spec.dtime = 0.5f;
        TrackEntry e{.direction = "laser",
                     .line = line,
                     .space = space,
                     .time = time,
                     .edelay = edelay,
                     .bullet = spec};
        return BulletTrack{e};
    }

    // The owner's lasers are made at its first firing frame.
    Laser* arm(Fighter* owner, const BulletTrack& track, double damage = 10) {
        owner->_damage = damage;
        owner->addBulletTrack("", &track, "beam");
        owner->startFire();
        gl->update(kDt);
        EXPECT_FALSE(owner->_laserList.empty());
        return owner->_laserList.empty() ? nullptr : owner->_laserList.back();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) gl->update(kDt);
    }

    BulletTrack heroBeam = beamTrack("laser_hero.png", "laser_hero_head.png", 100, 0);
    BulletTrack enemyBeam = beamTrack("laser_enemy.png", "laser_enemy_head.png", 100, 0);
};

TEST_F(LaserTest, BeamEndsAtTheNearestTargetFromTheNextFrameOn) {
    const double W = screenWidth();
    Hero* hero = placeHero(100, 300);
    Laser* l = arm(hero, heroBeam);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->_cwidth, W - 100);  // nothing in the way: up to the screen's edge
    EXPECT_FALSE(l->_tail->isVisible());

    Enemy* far = placeEnemy(700, 300, 40, 1e6);
    Enemy* nearer = placeEnemy(500, 310, 40, 1e6);
    nearer->_cx = 6;  // the beam ends at the collision centre, not at the position
    frames(1);        // this frame's pass finds both; the beam is cut from the next one
    EXPECT_EQ(l->_focusObject, nearer);
    const double farHp = far->_hp;
    frames(1);
    EXPECT_EQ(l->_cwidth, 406);
    EXPECT_EQ(l->_cx, 203);
    EXPECT_EQ(l->_stencil->contentSize().width, 406);
    EXPECT_TRUE(l->_tail->isVisible());
    EXPECT_EQ(l->_tail->positionX(), 406);
    frames(8);
    EXPECT_EQ(far->_hp, farHp);  // the cut beam no longer reaches the far enemy
    EXPECT_LT(nearer->_hp, 1e6);
    EXPECT_EQ(l->_cwidth, 406);

    // The near one leaves: the next pass meets nobody, so the beam runs to the edge again.
    nearer->forceRemove();
    frames(2);
    EXPECT_EQ(l->_cwidth, W - 100);
    EXPECT_FALSE(l->_tail->isVisible());
}

TEST_F(LaserTest, EnemyBeamPointsLeftAndAnOwnerBeyondItsFreeEndHasLengthZero) {
    Hero* hero = placeHero(300, 300);
    Enemy* e = placeEnemy(800, 300);
    Laser* l = arm(e, enemyBeam);
    ASSERT_TRUE(l);
    frames(1);
    EXPECT_EQ(l->_cwidth, 500);
    EXPECT_EQ(l->_cx, -250);
    EXPECT_EQ(l->_tail->positionX(), -500);
    EXPECT_EQ(l->_stencil->anchorPoint().x, 1.f);
    EXPECT_LT(hero->_hp, hero->_maxHp);

    // A hero beyond the right edge: its beam has no length left, shows nothing and hurts
    // nobody, not even an enemy right at its start.
    Laser* hl = arm(hero, heroBeam);
    hero->setPosition(screenWidth() + 50, 300);
    e->setPosition(screenWidth() + 50, 300);
    e->_hurtable = true;
    const double hp = e->_hp;
    frames(4);
    EXPECT_EQ(hl->_cwidth, 0);
    EXPECT_EQ(hl->_x, screenWidth() + 50);
    EXPECT_FALSE(hl->isVisible());
    EXPECT_EQ(e->_hp, hp);
    // Back on the screen it shines again.
    hero->setPosition(100, 100);
    frames(1);
    EXPECT_TRUE(hl->isVisible());
    EXPECT_GT(hl->_cwidth, 0);
}

TEST_F(LaserTest, FiringAgainLightsOnlyTheBeamsOfSwitchedOnTracks) {
    // As a hero's levels do: the beams of a level left behind are switched off, and a pause
    // of the fire (a boss intro, a death) must not light them again.
    Hero* hero = placeHero(100, 300);
    hero->addBulletTrack("", &heroBeam, "old");
    arm(hero, heroBeam);
    ASSERT_EQ(hero->_laserList.size(), 2u);
    Laser* old = hero->_bulletTrack.at("old")[0].laserObject;
    Laser* current = hero->_bulletTrack.at("beam")[0].laserObject;
    ASSERT_TRUE(old && current && old != current);
    hero->changeBulletTrackState("old", false);
    EXPECT_FALSE(old->isVisible());
    hero->stopFire();
    hero->startFire();
    frames(1);
    EXPECT_TRUE(current->isVisible());
    EXPECT_TRUE(current->_fire);
    EXPECT_FALSE(old->isVisible());
    EXPECT_FALSE(old->_fire);
}

TEST_F(LaserTest, DamageTicksOncePerIntervalAndOnlyTheFirstTargetMetGetsIt) {
    Hero* hero = placeHero(100, 300);
    Enemy* first = placeEnemy(500, 300, 40, 1000);
    Enemy* second = placeEnemy(510, 300, 40, 1000);  // overlaps the cut end of the beam
    Laser* l = arm(hero, heroBeam, 10);
    ASSERT_TRUE(l);
    EXPECT_EQ(first->_hp, 990);  // the first contact after init hurts at once
    frames(3);                   // 0.375 s since the tick
    EXPECT_EQ(first->_hp, 990);
    frames(1);  // 0.5 s
    EXPECT_EQ(first->_hp, 980);
    frames(8);  // two more intervals
    EXPECT_EQ(first->_hp, 960);
    EXPECT_EQ(second->_hp, 1000);
    EXPECT_EQ(l->_focusObject, first);
}

TEST_F(LaserTest, TheBeamKillsItsTargetAndGivesItBackToThePool) {
    Hero* hero = placeHero(100, 300);
    Enemy* e = placeEnemy(500, 300, 40, 15);
    Laser* l = arm(hero, heroBeam, 10);
    ASSERT_TRUE(l);
    EXPECT_TRUE(gl->_enemyList.contains(e));
    frames(4);  // the second tick kills it inside the beam's own pass
    EXPECT_FALSE(gl->_enemyList.contains(e));
    EXPECT_FALSE(e->_busy);
}

TEST_F(LaserTest, BurstsShineTimeAndStayDarkAndHarmlessForEdelay) {
    Hero* hero = placeHero(100, 300);
    Enemy* e = placeEnemy(500, 300, 40, 1e6);
    BulletTrack bursts = beamTrack("laser_hero.png", "laser_hero_head.png", 2, 3);
    Laser* l = arm(hero, bursts);  // frame 1: 0.125 s of shine
    ASSERT_TRUE(l);
    struct Sample {
        int frame;
        bool shining;
    };
    // Shine 2 s (to frame 15), dark 3 s (frames 16 to 39), shine again from frame 40.
    const Sample samples[] = {{15, true}, {16, false}, {39, false},
                              {40, true}, {55, true},  {56, false}};
    int at = 1;
    double hpDark = 0;
    for (const Sample& s : samples) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(l->_state == Laser::STATE_NORMAL, s.shining) << "frame " << s.frame;
        EXPECT_EQ(l->isVisible(), s.shining) << "frame " << s.frame;
        EXPECT_EQ(l->_collisionable, s.shining) << "frame " << s.frame;
        if (s.frame == 16) hpDark = e->_hp;
        if (s.frame == 39) {
            EXPECT_EQ(e->_hp, hpDark);  // dark: no ticks
        }
    }
    EXPECT_TRUE(l->_fire);

    // Without edelay the beam never pauses.
    Laser* steady = arm(placeEnemy(900, 300), enemyBeam);
    frames(100);
    EXPECT_EQ(steady->_state, Laser::STATE_NORMAL);
    EXPECT_TRUE(steady->isVisible());
}

TEST_F(LaserTest, OwnerSwitchHidesAtOnceAndStartsANewBurst) {
    Hero* hero = placeHero(100, 300);
    BulletTrack bursts = beamTrack("laser_hero.png", "laser_hero_head.png", 1, 1);
    Laser* l = arm(hero, bursts);
    frames(4);  // 0.625 s into the burst
    hero->stopFire();
    EXPECT_FALSE(l->isVisible());
    EXPECT_FALSE(l->_collisionable);
    frames(20);  // nothing runs while off
    EXPECT_FALSE(l->isVisible());
    hero->startFire();
    EXPECT_TRUE(l->isVisible());
    frames(7);  // 0.875 s of the new burst
    EXPECT_EQ(l->_state, Laser::STATE_NORMAL);
    frames(1);
    EXPECT_EQ(l->_state, Laser::STATE_DELAY);
}

TEST_F(LaserTest, TwoBeamEntryIsSwitchedOffOnlyInItsLastBeam) {
    Hero* hero = placeHero(100, 300);
    BulletTrack two = beamTrack("laser_hero.png", "laser_hero_head.png", 100, 0, 2, 40);
    arm(hero, two);
    ASSERT_EQ(hero->_laserList.size(), 2u);
    Laser* lower = hero->_laserList[0];
    Laser* upper = hero->_laserList[1];
    EXPECT_EQ(lower->_offsetY, -20);
    EXPECT_EQ(upper->_offsetY, 20);
    hero->changeBulletTrackState("beam", false);
    EXPECT_TRUE(lower->isVisible());
    EXPECT_FALSE(upper->isVisible());
}

TEST_F(LaserTest, TileStripStaysContiguousAlternatesAndCoversTheBeam) {
    const double W = screenWidth();
    Hero* hero = placeHero(0, 300);
    Enemy* e = placeEnemy(W, 500);
    e->_collisionable = false;
    Laser* hl = arm(hero, heroBeam);
    Laser* el = arm(e, enemyBeam);
    for (Laser* l : {hl, el}) {
        ASSERT_TRUE(l->_imageSize);
        const double w = l->_imageSize->width;
        EXPECT_EQ(l->_height, l->_imageSize->height);
        EXPECT_EQ(l->_imageList.size(), 10u);  // a 128-unit tile on a 960-unit screen
        for (int f = 0; f < 200; ++f) {
            std::vector<engine::Sprite*> tiles;
            for (auto& t : l->_imageList) tiles.push_back(t.get());
            std::sort(tiles.begin(), tiles.end(),
                      [](auto* a, auto* b) { return a->positionX() < b->positionX(); });
            for (size_t i = 1; i < tiles.size(); ++i) {
                ASSERT_NEAR(tiles[i]->positionX() - tiles[i - 1]->positionX(), w - 5, 1e-3)
                    << "frame " << f;
                ASSERT_NE(tiles[i]->isFlipX(), tiles[i - 1]->isFlipX()) << "frame " << f;
            }
            // The strip covers the beam's longest reach from the origin.
            const double from = l->factor() > 0 ? 0 : -W, to = l->factor() > 0 ? W : 0;
            ASSERT_LE(tiles.front()->positionX() - w / 2, from) << "frame " << f;
            ASSERT_GE(tiles.back()->positionX() + w / 2, to) << "frame " << f;
            gl->update(1.0 / 60);
        }
    }
}

TEST_F(LaserTest, OwnerRemovedByItsUpdateTakesItsBeamAlongInTheSameFrame) {
    placeHero(100, 300);
    Enemy* e = placeEnemy(800, 300);
    Laser* l = arm(e, enemyBeam);
    e->forceRemove();
    frames(1);
    EXPECT_FALSE(e->_busy);
    EXPECT_FALSE(l->_busy);
    EXPECT_FALSE(gl->_enemyBulletList.contains(l));
}

TEST_F(LaserTest, OwnerKilledInAPassLosesItsBeamAtTheNextFrameAndTheLaserLivesAgain) {
    Hero* hero = placeHero(100, 300);
    Enemy* e = placeEnemy(800, 300, 40, 5);
    Laser* el = arm(e, enemyBeam);
    Laser* hl = arm(hero, heroBeam, 10);  // kills the enemy in the hero beam's pass
    EXPECT_FALSE(e->_busy);
    EXPECT_TRUE(el->_busy);  // enemy bullets were updated before the hero's beam
    EXPECT_FALSE(el->isVisible());
    EXPECT_TRUE(el->_ownerRemoved);
    frames(1);
    EXPECT_FALSE(el->_busy);
    EXPECT_FALSE(gl->_enemyBulletList.contains(el));

    // The pool hands the same laser to the next fighter that makes a beam: it shines at once.
    Enemy* next = placeEnemy(900, 200);
    Laser* again = arm(next, enemyBeam);
    EXPECT_EQ(again, el);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->_state, Laser::STATE_NORMAL);
    EXPECT_FALSE(again->_ownerRemoved);
    EXPECT_EQ(again->_owner, next);
    EXPECT_TRUE(hl->_busy);
}

TEST_F(LaserTest, ForcedOutBeamIsGivenUpByItsOwnerAtOnce) {
    Hero* hero = placeHero(100, 300);
    Enemy* e = placeEnemy(800, 300);
    Laser* l = arm(e, enemyBeam);
    frames(3);  // the next tick would be due at the next frame
    const double hp = hero->_hp;
    l->forceRemove();  // the shield
    EXPECT_TRUE(e->_laserList.empty());
    EXPECT_EQ(e->_bulletTrack.at("beam")[0].laserObject, nullptr);
    EXPECT_FALSE(l->isVisible());
    frames(1);
    EXPECT_FALSE(l->_busy);
    EXPECT_EQ(hero->_hp, hp);  // gone without a last tick
    frames(3);
    EXPECT_TRUE(e->_laserList.empty());  // the entry stays made: no new beam for this owner

    // Another fighter takes the laser; the old owner's switches and recycling leave it alone.
    Laser* taken = arm(hero, heroBeam);
    EXPECT_EQ(taken, l);
    e->stopFire();
    e->startFire();
    e->stopFire();
    EXPECT_TRUE(taken->isVisible());
    e->forceRemove();
    frames(1);
    EXPECT_FALSE(e->_busy);
    EXPECT_TRUE(taken->_busy);
    EXPECT_FALSE(taken->_ownerRemoved);
    EXPECT_EQ(taken->_owner, hero);
}

TEST_F(LaserTest, RecycledLaserDropsItsLook) {
    placeHero(100, 300);
    Enemy* e = placeEnemy(800, 300);
    Laser* l = arm(e, enemyBeam);
    const size_t children = l->childCount();
    EXPECT_EQ(children, 3u);  // head, tail, clipped strip
    engine::LogCapture log;
    e->forceRemove();
    frames(1);
    EXPECT_EQ(l->childCount(), 0u);
    EXPECT_TRUE(l->_imageList.empty());
    EXPECT_FALSE(l->_imageSize);
    EXPECT_TRUE(log.contains("[Laser:onRecycle]:============"));
}

TEST_F(LaserTest, SpecWithoutFramesIsLoggedAndMakesAHarmlessBeam) {
    Hero* hero = placeHero(100, 300);
    BulletTrack bare = beamTrack("no_such_tile.png", "no_such_head.png", 100, 0);
    bare[0].bullet.image.reset();
    engine::LogCapture log;
    Laser* l = arm(hero, bare);
    ASSERT_TRUE(l);
    EXPECT_TRUE(log.contains("[Laser:init]:"));
    EXPECT_LE(l->_imageList.size(), 1u);
    frames(3);
    EXPECT_TRUE(l->_busy);
}

}  // namespace
}  // namespace battle_test
