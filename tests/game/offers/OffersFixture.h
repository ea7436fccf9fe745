// The offers on the headless harness: a data manager over a temporary folder with the packaged
// tables, analytics recorded, the offers' hooks replaced by recorders, and helpers to find the
// offer popup, its widgets and the reward toasts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Global.h"
#include "config/Config.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/AnalyticsSwap.h"
#include "tests/support/Harness.h"
#include "ui/GiftPop.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowGoods.h"
#include "util/ShowTip.h"

namespace offers_test {

template <typename T>
std::vector<T*> childrenOf(const engine::Node* n) {
    std::vector<T*> out;
    for (const auto& c : n->children())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// World centre of a node's content rectangle.
inline engine::Vec2 centre(const engine::Node* n) {
    engine::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

class OffersFixture : public engine::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        dm->loadTool();
        dm->loadEquipment();
        dm->loadRole();
        previousDm = g_dm;
        previousData = g_data;
        g_dm = dm.get();
        g_data = &dm->_data;
        analytics = analyticsSwap.emplace().recording();
        isPopGifPackage = true;
        isShowTip = false;
        installRecordingHooks();
        scene = h().runScene();
    }

    void TearDown() override {
        resetOfferHooks();
        isPopGifPackage = true;
        scene = nullptr;
        h().runScene();
        g_dm = previousDm;
        g_data = previousData;
        dm.reset();
        analyticsSwap.reset();
        HeadlessTest::TearDown();
    }

    // Every hook records its name in `calls`; the menu hooks answer from `menu` and `shopShown`.
    void installRecordingHooks() {
        OfferHooks& hk = offerHooks();
        hk.resumeBattle = [this] { calls.push_back("resume"); };
        hk.gameOver = [this](bool success) {
            calls.push_back(success ? "gameOver(true)" : "gameOver(false)");
        };
        hk.reviveHero = [this] { calls.push_back("revive"); };
        hk.winLostLevel = [this] { calls.push_back("changeSuccess"); };
        hk.refreshHudGiftBoxes = [this] { calls.push_back("refreshPackageLayer"); };
        hk.menuExists = [this] { return menu; };
        hk.menuShowsShop = [this] { return shopShown; };
        hk.openShopGoldTab = [this] { calls.push_back("shopGoldTab"); };
        hk.refreshHangar = [this](int tab) { calls.push_back("hangar" + std::to_string(tab)); };
        hk.refreshMenuGiftBoxes = [this] { calls.push_back("refreshUI"); };
        hk.maxHangarItem = [this] { calls.push_back("YiJianManji"); };
        hk.rebuildLevelMap = [this] { calls.push_back("initMapPageView"); };
    }

    // The custom events sent, as "name/label".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& r : analytics->records())
            if (r.kind == engine::Analytics::Kind::Event) out.push_back(r.name + "/" + r.label);
        return out;
    }
    // The currency grants, as (amount, source).
    std::vector<std::pair<double, int>> currency() const {
        std::vector<std::pair<double, int>> out;
        for (const auto& r : analytics->records())
            if (r.kind == engine::Analytics::Kind::CurrencyGranted)
                out.emplace_back(r.amount, r.source);
        return out;
    }

    std::vector<GiftPop*> popups() const { return childrenOf<GiftPop>(scene.get()); }
    GiftPop* popup() const {
        auto all = popups();
        return all.empty() ? nullptr : all.back();
    }
    // Shows the pack and lets its panel pop in.
    GiftPop* offer(int pack, int srcId = 0) {
        ShowGiftPackage(pack, srcId);
        h().runFor(0.3);
        return popup();
    }
    template <typename T = engine::Widget>
    T* widget(const char* name) const {
        GiftPop* p = popup();
        return p ? engine::findWidget<T>(p->m_widget.get(), name) : nullptr;
    }

    // The record as the save file holds it (after the delayed save was written).
    PlayerRecord saved() const {
        auto j = SignedSaveFile::decode(game_test::slurp(dm->saveFile().path()), SAVE_DIGEST_KEY);
        return j ? recordFromJson(*j) : PlayerRecord{};
    }

    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> calls;
    bool menu = false;
    bool shopShown = false;

private:
    DataManager* previousDm = nullptr;
    PlayerRecord* previousData = nullptr;
    std::optional<engine::test::RecordingAnalyticsSwap> analyticsSwap;
};

}  // namespace offers_test
