// The menu's gift boxes and settings button lie above every menu screen; the screens leave the
// rectangles of the boxes, their captions and the button free of every text and every widget a
// player touches (a screen's background panel may run under them). Each screen is opened as a
// player opens it and compared in world rectangles; with SHOOTER_SCREENSHOT_DIR set a picture of
// each screen is kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/DigitLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextWidgets.h"
#include "tests/game/menu/TaskFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "tests/support/WorldRect.h"
#include "ui/EmailPop.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIRoleLayer.h"
#include "ui/UISettingLayer.h"
#include "ui/UIShopLayer.h"

using namespace menu_test;

namespace {

using engine::test::intersect;
using engine::test::worldRectOf;
using Rect = engine::test::WorldRect;

std::string describe(const std::string& what, const Rect& r) {
    std::ostringstream o;
    o << what << " " << r;
    return o.str();
}

struct Placed {
    std::string what;
    Rect rect;
};

bool reads(const engine::Node* n) {
    return dynamic_cast<const engine::Label*>(n) || dynamic_cast<const engine::Text*>(n) ||
           dynamic_cast<const engine::DigitText*>(n) || dynamic_cast<const engine::DigitLabel*>(n);
}

// Every visible text and touch-enabled widget below `root`, clipped by the lists that hold
// them (an item scrolled out of its list is not on screen); `background` is left out itself.
void collect(const engine::Node* n, const std::string& path, const Rect& clip,
             const std::set<const engine::Node*>& background, std::vector<Placed>& out) {
    for (const auto& c : n->children()) {
        if (!c->isVisible()) continue;
        const std::string here =
            path + "/" + (c->name().empty() ? std::string(typeid(*c).name()) : c->name());
        const Rect r = intersect(worldRectOf(*c), clip);
        const auto* w = dynamic_cast<const engine::Widget*>(c.get());
        const bool scrolls = dynamic_cast<const engine::ScrollView*>(c.get()) != nullptr;
        if (scrolls && r.empty()) continue;
        // A dim mask spans the whole screen: it is the popup's backdrop, not a control.
        const Rect whole = worldRectOf(*c);
        const engine::Size screen = engine::Director::get().visibleSize();
        const bool mask = whole.x0 <= 0 && whole.y0 <= 0 && whole.x1 >= screen.width &&
                          whole.y1 >= screen.height;
        if ((reads(c.get()) || (w && w->isTouchEnabled())) && !background.count(c.get()) &&
            !mask && !r.empty())
            out.push_back({here, r});
        collect(c.get(), here, scrolls ? r : clip, background, out);
    }
}

constexpr Rect kScreen{-1e9f, -1e9f, 1e9f, 1e9f};

struct MenuClearance : TaskFixture {
    engine::AppOptions harnessOptions() const override {
        engine::AppOptions o = engine::test::Harness::headlessOptions();
        o.screenshot = dir.file("unused.png");  // an offscreen renderer, for the pictures
        return o;
    }

    // The boxes with their captions, and the settings button.
    static std::vector<Placed> overlays(const MainScene& menu) {
        std::vector<Placed> out;
        for (engine::Picture* box : childrenOf<engine::Picture>(menu.GiftLayer)) {
            out.push_back({box->name(), worldRectOf(*box)});
            for (engine::Picture* caption : childrenOf<engine::Picture>(box))
                out.push_back({box->name() + " caption", worldRectOf(*caption)});
        }
        out.push_back({"settings button", worldRectOf(*menu.SettingLayer->settingBtn)});
        return out;
    }

    // Fails on every overlay that covers something of the screen under `root`.
    void expectClear(const std::string& screen, const engine::Node* root,
                     std::set<const engine::Node*> background, const MainScene& menu,
                     std::set<std::string> exempt = {}) {
        SCOPED_TRACE(screen);
        if (const char* keep = std::getenv("SHOOTER_SCREENSHOT_DIR"))
            h().app().saveScreenshot(std::string(keep) + "/clearance_" + screen + ".png");
        ASSERT_NE(root, nullptr);
        background.insert(root);
        std::vector<Placed> content;
        collect(root, screen, kScreen, background, content);
        EXPECT_FALSE(content.empty());
        const std::vector<Placed> over = overlays(menu);
        EXPECT_GE(over.size(), 11u);  // five boxes, five captions, the button
        for (const Placed& o : over) {
            if (exempt.count(o.what)) continue;
            for (const Placed& c : content)
                EXPECT_TRUE(intersect(o.rect, c.rect).empty())
                    << describe(o.what, o.rect) << " covers " << describe(c.what, c.rect);
        }
    }

    void settle() {
        h().runFor(0.6);
        offers_test::closeOffer(g_MainScene);
        h().runFor(0.6);
    }
};

}  // namespace

TEST_F(MenuClearance, NoScreenPutsATextOrAControlUnderTheGiftBoxesOrTheSettingsButton) {
    g_data->unlockLevel = 2;
    g_data->emailNum = 1;
    g_data->emailRewardList = {100003};
    MainScene* menu = enterMenu();
    settle();
    expectClear("map", menu->MapLayer, {}, *menu);
    expectClear("topbar", menu->MainLayer, {}, *menu);

    UITaskLayer* tasks = openTasks();
    settle();
    expectClear("tasks", tasks, {tasks->Panel_2}, *menu);
    press(menu->MainLayer->backBtn);

    press(menu->MapLayer->roleBtn);
    UIRoleLayer* hangar = menu->RoleLayer;
    const std::function<void(engine::Widget*, engine::TouchPhase)> tabs[] = {
        [&](engine::Widget* s, engine::TouchPhase p) { hangar->onJitiBtnClicked(s, p); },
        [&](engine::Widget* s, engine::TouchPhase p) { hangar->onWuqiBtnClicked(s, p); },
        [&](engine::Widget* s, engine::TouchPhase p) { hangar->onHujiaBtnClicked(s, p); }};
    engine::Panel* tabPanels[] = {hangar->Panel_jiti, hangar->Panel_wuqi, hangar->Panel_hujia};
    for (int tab = 0; tab < 3; ++tab) {
        tabs[tab](tabPanels[tab], engine::TouchPhase::Ended);
        settle();
        expectClear("hangar" + std::to_string(tab + 1), hangar, {hangar->Panel_role}, *menu);
    }
    press(menu->MainLayer->backBtn);

    for (int tab = 1; tab <= 3; ++tab) {
        menu->MainLayer->onaddBtnClicked(nullptr, engine::TouchPhase::Ended, tab);
        settle();
        UIShopLayer* shop = menu->ShopLayer;
        expectClear("shop" + std::to_string(tab), shop,
                    {shop->Panel_shop}, *menu);
    }
    press(menu->MainLayer->backBtn);
    settle();

    press(menu->MainLayer->letterBtn);
    h().runFor(0.6);
    EmailPop* mail = nullptr;
    for (const auto& c : menu->children())
        if (auto* m = dynamic_cast<EmailPop*>(c.get())) mail = m;
    ASSERT_NE(mail, nullptr);
    expectClear("mail", mail, {mail->Panel_1}, *menu);
    mail->Close();
    h().runFor(0.3);

    menu->SettingLayer->onShowSettingLayer();
    h().runFor(1.5);
    // The button opens and closes its own panel: only the boxes count against it.
    expectClear("settings", menu->SettingLayer, {menu->SettingLayer->Panel_setting}, *menu,
                {"settings button"});
}
