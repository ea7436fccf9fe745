// The default hooks of the offers: until the battle's and the menu's operations land, each one
// logs what it would have done, so that a run shows it and nothing else changes.
#include "util/OfferHooks.h"

#include "engine/core/Log.h"

namespace {

OfferHooks defaultOfferHooks() {
    OfferHooks h;
    h.resumeBattle = [] { engine::log("[OfferHooks]: battle Resume not built yet"); };
    h.gameOver = [](bool success) {
        engine::log("[OfferHooks]: battle gameOver not built yet", success ? "true" : "false");
    };
    h.reviveHero = [] { engine::log("[OfferHooks]: hero revive not built yet"); };
    h.winLostLevel = [] { engine::log("[OfferHooks]: result popup changeSuccess not built yet"); };
    h.refreshHudGiftBoxes = [] {
        engine::log("[OfferHooks]: HUD refreshPackageLayer not built yet");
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
