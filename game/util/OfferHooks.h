// The calls that the offers (the offer popup and the grant of a pack) make on screens owned by
// the battle and the menu: the director's resume, game over and revive, the result popup's
// turn to a win, the HUD's gift boxes, and the menu's shop, hangar lists, gift boxes and level
// map.
//
// Contract:
// - The battle hooks are called only while their object exists: g_gameLayer for resumeBattle,
//   gameOver, reviveHero and winLostLevel (which itself does nothing when the director holds
//   no result popup), g_controlLayer for refreshHudGiftBoxes.
// - The menu hooks are called only while menuExists() answers true.
// - The hooks reach the real operations. The table is a seam for tests only: they put
//   recorders in offerHooks() to see which screens an offer calls, and in what order, without
//   building the battle or the menu, and restore the real operations with resetOfferHooks().
#pragma once

#include <functional>

struct OfferHooks {
    // ---- Battle ----------------------------------------------------------------------
    std::function<void()> resumeBattle;          // the director's Resume
    std::function<void(bool success)> gameOver;  // the director's gameOver
    std::function<void()> reviveHero;            // the director's onHeroRevive
    std::function<void()> winLostLevel;          // changeSuccess of the director's result popup
    std::function<void()> refreshHudGiftBoxes;   // the HUD's refreshPackageLayer

    // ---- Menu ------------------------------------------------------------------------
    std::function<bool()> menuExists;       // a menu scene (g_MainScene) is there
    std::function<bool()> menuShowsShop;    // the top bar's CurLayer is the shop
    std::function<void()> openShopGoldTab;  // the top bar's add button on the gold tab
    // The hangar rebuilds one list and its detail panel: 1 fighters, 2 weapons, 3 armour.
    std::function<void(int tab)> refreshHangar;
    std::function<void()> refreshMenuGiftBoxes;  // UIGiftLayer's refreshUI
    std::function<void()> maxHangarItem;         // the hangar's YiJianManji
    std::function<void()> rebuildLevelMap;       // UIMapLayer's initMapPageView
};

OfferHooks& offerHooks();
void resetOfferHooks();
