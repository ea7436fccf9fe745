// A battle with a real HUD: the battle fixture's scene with the HUD rebuilt once the battle and
// gift-box sheets are loaded (so its buttons have their sizes), a data manager for the tool
// stocks and the one-time packs, recorded analytics, and a hero in the middle of the screen.
#pragma once

#include <memory>

#include "BattleFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Label.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PictureWidget.h"
#include "tests/game/GameTestUtil.h"
#include "ui/Pause.h"
#include "ui/TaskTip.h"
#include "util/LightSkin.h"
#include "util/ShowTip.h"

namespace battle_test {

class HudFixture : public BattleFixture {
protected:
    // Widget centres in the 960 x 640 test screen (from the frames' sizes).
    static constexpr engine::Vec2 kPauseAt{918, 598};
    static constexpr engine::Vec2 kKillAt{782, 68};
    static constexpr engine::Vec2 kProtectAt{892, 168};
    static constexpr engine::Vec2 kFree{480, 320};  // no widget there

    void SetUp() override {
        BattleFixture::SetUp();
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        g_dm = dm.get();
        g_data = &dm->_data;
        auto analytics = std::make_unique<engine::RecordingAnalytics>();
        events = analytics.get();
        previousAnalytics = engine::setAnalytics(std::move(analytics));
        events->start("key", "channel");
        events->clear();

        engine::FrameCache::instance().addSheet("res/ui/img/run.plist");
        engine::FrameCache::instance().addSheet("res/ui/img/gift2.plist");
        rebuildHud();
        hero = placeHero(300, 300);
    }

    void TearDown() override {
        engine::setAnalytics(std::move(previousAnalytics));
        BattleFixture::TearDown();
        g_dm = nullptr;
        dm.reset();
        isShowTip = false;
    }

    // A fresh HUD in place of the old one (the stocks and packs as they are now).
    void rebuildHud() {
        ControlLayer* old = cl;
        auto control = engine::makeRef<ControlLayer>();
        if (old) old->removeFromParent();
        scene->addChild(control, 3, 3);
        cl = control.get();
    }

    void setStock(const char* key, int n) { dm->addTool(key, n - dm->getToolNum(key)); }

    // The pause dialog on the running scene, or nullptr.
    Pause* pausePopup() const {
        for (const auto& child : engine::Director::get().runningScene()->children())
            if (auto* p = dynamic_cast<Pause*>(child.get())) return p;
        return nullptr;
    }

    std::vector<engine::Picture*> giftBoxes() const {
        std::vector<engine::Picture*> out;
        for (const auto& child : cl->packageLayer->children())
            if (auto* box = dynamic_cast<engine::Picture*>(child.get())) out.push_back(box);
        return out;
    }

    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    engine::RecordingAnalytics* events = nullptr;
    Hero* hero = nullptr;

private:
    std::unique_ptr<engine::Analytics> previousAnalytics;
};

}  // namespace battle_test
