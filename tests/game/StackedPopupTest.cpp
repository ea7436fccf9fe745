// Two popups stacked: the upper one's panel hides what the lower one shows. Drawn offscreen,
// the upper panel looks the same whether the lower popup lies under it or not. A copy of each
// picture is kept in SHOOTER_SCREENSHOT_DIR when it is set.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/battle/HudFixture.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "tests/support/Pictures.h"
#include "ui/GiftPop.h"
#include "ui/Pause.h"
#include "ui/UIMapLayer.h"

namespace {

engine::AppOptions offscreen(const std::string& unused) {
    engine::AppOptions o = engine::test::Harness::headlessOptions();
    o.screenshot = unused;  // gives the harness an offscreen renderer
    return o;
}

std::string shoot(engine::test::Harness& h, const std::string& dir, const std::string& name) {
    const std::string png = dir + "/" + name;
    EXPECT_TRUE(engine::test::saveScreenshot(h, png));
    return png;
}

// The largest colour difference between two pictures inside a node's panel (design units,
// y up), a margin in from its edge.
int largestDifference(const std::string& a, const std::string& b, const engine::Node& panel) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    int worst = 999;
    if (sa && sb) {
        SDL_Surface* pa = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_Surface* pb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ABGR8888, 0);
        const engine::Size s = panel.contentSize();
        const engine::Vec2 lo = panel.convertToWorldSpace({0, 0});
        const engine::Vec2 hi = panel.convertToWorldSpace({s.width, s.height});
        constexpr int kMargin = 24;
        worst = 0;
        for (int y = int(640 - hi.y) + kMargin; y < int(640 - lo.y) - kMargin; ++y) {
            for (int x = int(lo.x) + kMargin; x < int(hi.x) - kMargin; ++x) {
                if (x < 0 || y < 0 || x >= pa->w || y >= pa->h) continue;
                const uint8_t* p = static_cast<const uint8_t*>(pa->pixels) + y * pa->pitch + x * 4;
                const uint8_t* q = static_cast<const uint8_t*>(pb->pixels) + y * pb->pitch + x * 4;
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
            }
        }
        SDL_FreeSurface(pa);
        SDL_FreeSurface(pb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return worst;
}

// What the eye does not tell apart on a dark panel.
constexpr int kUnseen = 4;

struct MenuStack : menu_test::MenuFixture {
    engine::AppOptions harnessOptions() const override { return offscreen(dir.file("unused.png")); }
};

struct PauseStack : battle_test::HudFixture {
    engine::AppOptions harnessOptions() const override { return offscreen(dir.file("unused.png")); }
};

}  // namespace

// The unlimited-power offer over the level-start popup (power below 10).
TEST_F(MenuStack, TheOfferHidesTheLevelStartPopupUnderIt) {
    g_data->power = 5;
    MainScene* menu = enterMenu();
    h().runFor(0.5);
    offers_test::closeOffer(menu);
    auto it = menu->MapLayer->Buttonlevel.find(1);
    ASSERT_NE(it, menu->MapLayer->Buttonlevel.end());
    menu_test::press(it->second);
    FightPop* fight = menu_test::fightPop();
    ASSERT_NE(fight, nullptr);
    h().runFor(1.0);
    GiftPop* offer = offers_test::shownOffer(menu);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->id, 14);
    ASSERT_NE(offer->Panel, nullptr);
    const std::string both = shoot(h(), dir.path(), "stack_offer_over_fightpop.png");
    fight->setVisible(false);
    const std::string alone = shoot(h(), dir.path(), "stack_offer_alone_menu.png");
    EXPECT_LE(largestDifference(both, alone, *offer->Panel), kUnseen)
        << "the level-start popup shows through the offer";
}

// The battle offer (pack 8) that the pause popup opens over itself.
TEST_F(PauseStack, TheOfferHidesThePausePopupUnderIt) {
    dm->_data.unlockLevel = 3;
    h().tap(kPauseAt);
    Pause* pause = pausePopup();
    ASSERT_NE(pause, nullptr);
    h().runFor(1.0);
    GiftPop* offer = offers_test::shownOffer(scene.get());
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->id, 8);
    ASSERT_NE(offer->Panel, nullptr);
    const std::string both = shoot(h(), dir.path(), "stack_offer_over_pause.png");
    pause->setVisible(false);
    const std::string alone = shoot(h(), dir.path(), "stack_offer_alone_battle.png");
    EXPECT_LE(largestDifference(both, alone, *offer->Panel), kUnseen)
        << "the pause popup shows through the offer";
}
