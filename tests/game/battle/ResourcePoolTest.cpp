// The battle's particle pool: its cache of frame animations by id, and what the teardown
// releases.
#include "BattleFixture.h"
#include "ResourcePool.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Animation.h"

using namespace battle_test;

TEST_F(BattleFixture, AnimationDataIsHeldUntilTheTeardown) {
    ResourcePool rp;
    engine::WeakPtr<engine::Animation> first, second;
    {
        auto a = engine::Animation::create({}, 0.1f);
        auto b = engine::Animation::create({}, 0.2f);
        first = a.get();
        second = b.get();
        rp.addAnimationData("blast", a);
        rp.addAnimationData("spark", b);
    }
    EXPECT_EQ(rp.getAnimationData("blast"), first.get());
    EXPECT_EQ(rp.getAnimationData("spark"), second.get());

    // Storing under a taken id replaces (and lets go of) what it held.
    rp.addAnimationData("spark", engine::Animation::create({}, 0.3f));
    EXPECT_EQ(second.get(), nullptr);
    ASSERT_NE(rp.getAnimationData("spark"), nullptr);
    EXPECT_FLOAT_EQ(rp.getAnimationData("spark")->delayPerFrame(), 0.3f);

    // A miss says which id it missed.
    EXPECT_EQ(rp.getAnimationData("smoke"), nullptr);
    EXPECT_TRUE(h().log().contains("[ResourcePool:getAnimationData]: 没有这个动画数据\tsmoke"));

    rp.removeAllResources();
    EXPECT_EQ(first.get(), nullptr) << "the teardown releases the cached data";
    EXPECT_EQ(rp.getAnimationData("blast"), nullptr);
}

TEST_F(BattleFixture, TheTeardownTakesEveryEmitterOutOfTheLayer) {
    ResourcePool rp;
    const std::string plist = "res/effect/violent/cle_2_0.plist";
    rp.addParticle("ZD__1.png", plist);
    rp.addParticle("ZD__1.png", plist);
    ASSERT_EQ(rp.emitterCount(plist), 2u);
    engine::ParticleSystem* p = rp.getParticle(plist);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(rp.busyCount(plist), 1u);
    size_t before = gl->children().size();
    rp.removeAllResources();
    EXPECT_EQ(gl->children().size(), before - 2);
}
