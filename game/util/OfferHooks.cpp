// The offers' hooks as the game runs them: the director's, the HUD's and the menu's operations,
// each only while its owner is there.
#include "util/OfferHooks.h"

#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "scenes/MainScene.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIRoleLayer.h"
#include "ui/UIShopLayer.h"
#include "ui/Victory.h"

namespace {

// Builds the table through which offers reach the battle and menu screens. Each entry looks up the
// global objects when it is called, not when the table is built, so one table serves across scene
// changes, and a call whose screen is absent does nothing or answers false. offerHooks hands out
// the single shared table, and resetOfferHooks refills it.
OfferHooks defaultOfferHooks() {
    OfferHooks h;
    h.resumeBattle = [] {
        if (g_gameLayer) g_gameLayer->Resume();
    };
    h.gameOver = [](bool success) {
        if (g_gameLayer) g_gameLayer->gameOver(success);
    };
    h.reviveHero = [] {
        if (g_gameLayer) g_gameLayer->onHeroRevive();
    };
    h.winLostLevel = [] {
        // Null both without a battle and when the battle holds no result popup.
        if (Victory* popup = g_gameLayer ? g_gameLayer->victory.get() : nullptr)
            popup->changeSuccess();
    };
    h.refreshHudGiftBoxes = [] {
        if (g_controlLayer) g_controlLayer->refreshPackageLayer();
    };
    h.menuExists = [] { return g_MainScene != nullptr; };
    h.menuShowsShop = [] {
        return g_MainScene && g_MainScene->MainLayer && g_MainScene->ShopLayer &&
               g_MainScene->MainLayer->CurLayer == g_MainScene->ShopLayer;
    };
    h.openShopGoldTab = [] {
        // Calls the button's own handler as a finished touch, with no sender.
        if (g_MainScene && g_MainScene->MainLayer)
            g_MainScene->MainLayer->onaddBtnClicked(nullptr, engine::TouchPhase::Ended, 1);
    };
    h.refreshHangar = [](int tab) {
        if (g_MainScene && g_MainScene->RoleLayer) g_MainScene->RoleLayer->refreshList(tab);
    };
    h.refreshMenuGiftBoxes = [] {
        if (g_MainScene && g_MainScene->GiftLayer) g_MainScene->GiftLayer->refreshUI();
    };
    h.maxHangarItem = [] {
        if (g_MainScene && g_MainScene->RoleLayer) g_MainScene->RoleLayer->YiJianManji();
    };
    h.rebuildLevelMap = [] {
        if (g_MainScene && g_MainScene->MapLayer) g_MainScene->MapLayer->initMapPageView();
    };
    return h;
}

}  // namespace

// Built on the first call and returned by reference, so a replaced entry is seen by every later
// caller.
OfferHooks& offerHooks() {
    static OfferHooks hooks = defaultOfferHooks();
    return hooks;
}

// Assigns into the same object, so references already taken stay valid.
void resetOfferHooks() { offerHooks() = defaultOfferHooks(); }
