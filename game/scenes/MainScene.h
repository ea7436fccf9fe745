// The menu scene: the top bar, the level map, the task, shop and hangar screens, the gift boxes
// and the settings, one scene per visit to the menu; and the phone's back key.
//
// Contract:
// - g_MainScene points to the scene from the first step of its construction (before any layer
//   is made, so the layers and whatever they call find it) until its onExit, or until it
//   is destroyed when it never ran (replaced before its first frame). Fields of layers
//   not yet made are empty meanwhile. Callers that may run outside the menu test g_MainScene
//   and the field they use.
// - The seven layers are added at one z-order, in the order top bar, map, tasks, shop, hangar,
//   gift boxes, settings, so each draws above those before it. Popups go above them: the
//   level-start and mail popups and the exit dialog at z-order 10, message boxes at 100.
// - onEnter sets the time scale back to 1, starts "bgm_menu", offers pack 5 after 0.4 s (a node
//   delay on the scene) when more than two levels are unlocked, and listens for the back key
//   on the top bar.
// - The back key acts only on the platform "android": when the activity's onBackKey takes it,
//   the game does nothing but maybe offer pack 5; otherwise the exit dialog "是否退出游戏?"
//   opens, one at a time ("取消" or a tap on the dim area closes it, "确定" ends the app).
//   From the second launch the key also offers pack 5, unless a pack-5 offer already shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyListener.h"
#include "engine/scene/Scene.h"

class UIMainLayer;
class UIMapLayer;
class UISettingLayer;
class UIRoleLayer;
class UITaskLayer;
class UIShopLayer;
class UIGiftLayer;

class MainScene : public engine::Scene {
public:
    MainScene();
    ~MainScene() override;
    static engine::RefPtr<MainScene> create() { return engine::makeRef<MainScene>(); }

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode keyCode);
    // Opens the hangar from wherever the menu stands: the top bar's back makes the map current,
    // then the map's hangar button. The rating question of the level-start and result popups
    // ends here.
    void openHangar();

    UIMainLayer* MainLayer = nullptr;
    UIMapLayer* MapLayer = nullptr;
    UITaskLayer* TaskLayer = nullptr;
    UIShopLayer* ShopLayer = nullptr;
    UIRoleLayer* RoleLayer = nullptr;
    UIGiftLayer* GiftLayer = nullptr;
    UISettingLayer* SettingLayer = nullptr;
    bool isPopExitLayer = false;

private:
    void init();
    void showExitLayer();

    engine::RefPtr<engine::KeyListener> _keyListener;
};

// The menu scene being built or running; nullptr outside the menu.
inline MainScene* g_MainScene = nullptr;

// The player's fighters or gear changed: bought or upgraded in the hangar, maxed by the
// one-click pack, or granted by a gift pack. What is counted from them follows: the task
// manager's recount (CountNum: the level map's task hint and the task rows). The gold these
// paths spend or pay back goes through DataManager::addGold, which refreshes the top bar.
void onInventoryChanged();

// Placeholder scenes that nothing creates.
// "游戏结束场景" in green; one second after entering it stops the music and goes to a new menu.
class GameOverScene : public engine::Scene {
public:
    GameOverScene();
};

// "开场场景" in green; on entering it loads its images one by one (a 0.5 s timer, stopped on
// exit), and three seconds after entering it registers its sheets and goes to a new menu. Both
// lists are empty.
class LogoScene : public engine::Scene {
public:
    LogoScene();
    void onEnter() override;
    void onExit() override;

    std::vector<std::string> imagesToLoad;
    std::vector<std::string> sheetsToRegister;

private:
    void loadNextImage();
    size_t _nextImage = 0;
    std::uint64_t _loadTimer = 0;
};
