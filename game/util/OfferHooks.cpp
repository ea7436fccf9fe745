// The default hooks of the offers: the director's and the HUD's operations where they exist;
// until the others land, each one logs what it would have done and nothing else changes.
#include "util/OfferHooks.h"

#include "engine/core/Log.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"

namespace {

OfferHooks defaultOfferHooks() {
    OfferHooks h;
    h.resumeBattle = [] {
        if (g_gameLayer) g_gameLayer->Resume();
    };
    h.gameOver = [](bool success) {
        if (g_gameLayer) g_gameLayer->gameOver(success);
    };
    h.reviveHero = [] { engine::log("[OfferHooks]: hero revive not built yet"); };
    h.winLostLevel = [] { engine::log("[OfferHooks]: result popup changeSuccess not built yet"); };
    h.refreshHudGiftBoxes = [] {
        if (g_controlLayer) g_controlLayer->refreshPackageLayer();
    };
    // No menu scene is built yet, so the menu is never there.
    h.menuExists = [] { return false; };
    h.menuShowsShop = [] { return false; };
    h.openShopGoldTab = [] { engine::log("[OfferHooks]: shop gold tab not built yet"); };
    h.refreshHangar = [](int tab) {
        engine::log("[OfferHooks]: hangar list refresh not built yet", tab);
    };
    h.refreshMenuGiftBoxes = [] { engine::log("[OfferHooks]: menu gift boxes not built yet"); };
    h.maxHangarItem = [] { engine::log("[OfferHooks]: hangar YiJianManji not built yet"); };
    h.rebuildLevelMap = [] { engine::log("[OfferHooks]: level map rebuild not built yet"); };
    return h;
}

}  // namespace

OfferHooks& offerHooks() {
    static OfferHooks hooks = defaultOfferHooks();
    return hooks;
}

void resetOfferHooks() { offerHooks() = defaultOfferHooks(); }
