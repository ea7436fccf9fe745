// The menu scene's layers, its enter and exit, and the back key with the exit dialog.
#include "scenes/MainScene.h"

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "TaskManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "ui/GoldPop.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIRoleLayer.h"
#include "ui/UISettingLayer.h"
#include "ui/UIShopLayer.h"
#include "ui/UITaskLayer.h"
#include "util/ShowGiftPackage.h"

namespace {

// Builds the menu out of seven stacked layers, keeps a global pointer to the scene while it is in
// use, and answers the phone's back key. The constructor registers a sheet and then creates the
// layers; entering resets the time scale, starts the music and attaches the key listener to the
// top bar. A released back key goes first to the Android activity and opens the exit dialog when
// the activity doesn't take it. Two placeholder scenes at the end show a text and switch to a new
// menu after a fixed delay.
constexpr const char* kActivity = "com/qov/muraxsmall/AppActivity";
// JNI notation for a method that takes no arguments and returns a boolean, which is why the
// results are read with asBool().
constexpr const char* kBoolSignature = "()Z";
// Every menu layer sits at this z-order; their order of addition stacks them.
constexpr int kLayerZ = 0;
constexpr int kExitDialogZ = 10;

// A menu layer, kept in its field before the next one is built, which may reach it.
template <typename T>
T* addLayer(engine::Scene& scene, T*& field, engine::RefPtr<T> layer) {
    field = layer.get();
    scene.addChild(layer, kLayerZ);
    return field;
}

// Counts as false while the save data is missing, so a back key pressed then makes no offer.
bool secondLaunchOrLater() { return g_data && g_data->gameCount.enterGameTime >= 2; }

// The back key's offer of pack 5, from the second launch. Never a second over the first: each
// press of the key would otherwise stack one more offer over the one still open.
void offerOnBackKey() {
    if (secondLaunchOrLater() && !isGiftPackageShown(5)) ShowGiftPackage(5);
}

}  // namespace

MainScene::MainScene() {
    // Registered ahead of init(), so the frames are already in the cache while the layers are
    // being built.
    engine::FrameCache::instance().addSheet("res/ui/img/gift2.plist", "res/ui/img/gift2.png");
    init();
}

MainScene::~MainScene() {
    // The comparison matters because a newer menu may already own the global; clearing it blindly
    // would hide that menu from its callers.
    if (g_MainScene == this) g_MainScene = nullptr;
}

void MainScene::init() {
    g_MainScene = this;

    addLayer(*this, MainLayer, engine::makeRef<UIMainLayer>());
    addLayer(*this, MapLayer, engine::makeRef<UIMapLayer>())->Show(true);
    MainLayer->CurLayer = MapLayer;
    addLayer(*this, TaskLayer, UITaskLayer::create())->Show(false);
    addLayer(*this, ShopLayer, engine::makeRef<UIShopLayer>())->Show(false);
    addLayer(*this, RoleLayer, engine::makeRef<UIRoleLayer>())->Show(false);
    addLayer(*this, GiftLayer, engine::makeRef<UIGiftLayer>())->Show(true);
    addLayer(*this, SettingLayer, engine::makeRef<UISettingLayer>())->Show(true);
}

void MainScene::onEnter() {
    engine::Scene::onEnter();
    engine::Director::get().setTimeScale(1);
    if (g_sm) g_sm->playBackgroundMusic("bgm_menu");
    if (g_data && g_data->unlockLevel > 2) {
        runAction(engine::sequence({engine::delay(0.4), engine::call([] { ShowGiftPackage(5); })}));
    }
    // The listener is made once and kept in a field, so entering the same scene again doesn't
    // attach a second one and handle each key twice.
    if (!_keyListener && MainLayer) {
        _keyListener = engine::makeRef<engine::KeyListener>();
        // A weak pointer, because the listener is also handed to the top bar and its callback must
        // not keep the scene alive or touch it once it is gone.
        engine::WeakPtr<MainScene> self(this);
        _keyListener->onKeyReleased = [self](engine::KeyCode code) {
            if (MainScene* s = self.get()) s->onKeyReleased(code);
        };
        MainLayer->addKeyListener(_keyListener);
    }
}

void MainScene::onExit() {
    engine::Scene::onExit();
    // A new menu made before this one leaves (from a battle's result) has already taken the
    // global; it stays.
    if (g_MainScene == this) g_MainScene = nullptr;
}

void MainScene::onKeyReleased(engine::KeyCode keyCode) {
    if (keyCode != engine::keys::Back || engine::platformName() != "android") return;
    engine::AndroidBridge& bridge = engine::androidBridge();
    engine::BridgeResult taken = bridge.callStatic(kActivity, "onBackKey", {}, kBoolSignature);
    // A failed call counts as "not taken", so the game's own exit dialog still opens when the
    // bridge can't reach the method.
    if (taken.ok && taken.asBool()) {
        engine::BridgeResult sdkExit =
            bridge.callStatic(kActivity, "isSDKExitShow", {}, kBoolSignature);
        // The offer needs a successful answer of false. If this second call fails, nothing is
        // offered, but the key still counts as handled.
        if (sdkExit.ok && !sdkExit.asBool()) offerOnBackKey();
        return;
    }
    // With the dialog open, a further back key neither stacks a second dialog nor repeats the
    // offer.
    if (isPopExitLayer) return;
    showExitLayer();
    offerOnBackKey();
}

void MainScene::openHangar() {
    // Both handlers are called directly with no sender widget and the Ended phase, as if the
    // buttons had been tapped. The back step comes first so that the map is the current layer when
    // its hangar button is handled.
    if (MainLayer) MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    if (MapLayer) MapLayer->OpenRoleLayerBtnClicked(nullptr, engine::TouchPhase::Ended);
}

void onInventoryChanged() {
    if (g_tm) g_tm->CountNum();  // the map's task hint and the task rows
}

void MainScene::showExitLayer() {
    // Set before the dialog exists and cleared on both ways of dismissing it; if it stayed true,
    // onKeyReleased would never open the dialog again.
    isPopExitLayer = true;
    engine::WeakPtr<MainScene> self(this);
    auto dialog = GoldPop::create(
        std::string("是否退出游戏?"),
        std::vector<GoldPopOption>{{"取消",
                                    [self] {
                                        if (MainScene* s = self.get()) s->isPopExitLayer = false;
                                    }},
                                   {"确定", [] { engine::Director::get().end(); }}});
    // A tap on the dim area closes the box without an option: the flag goes with it.
    dialog->setOnClosed([self] {
        if (MainScene* s = self.get()) s->isPopExitLayer = false;
    });
    addChild(dialog, kExitDialogZ);
}

namespace {

void addPlaceholderText(engine::Scene& scene, const char* text) {
    auto label = engine::Label::create(text, "", 64);
    label->setColor({0, 255, 0});
    engine::Size screen = engine::Director::get().visibleSize();
    label->setPosition(screen.width / 2, screen.height / 2);
    scene.addChild(label);
}

}  // namespace

GameOverScene::GameOverScene() {
    addPlaceholderText(*this, "游戏结束场景");
    // The callback captures nothing and uses only globals, so it holds no reference to this scene.
    runAction(engine::sequence({engine::delay(1), engine::call([] {
                                    if (g_sm) g_sm->stopBackgroundMusic();
                                    engine::Director::get().replaceScene(MainScene::create());
                                })}));
}

LogoScene::LogoScene() { addPlaceholderText(*this, "开场场景"); }

void LogoScene::onEnter() {
    engine::Scene::onEnter();
    engine::WeakPtr<LogoScene> self(this);
    // The timer belongs to the scheduler, not to the node, so it needs the weak pointer here and
    // the explicit cancel in onExit.
    _loadTimer = engine::Director::get().scheduler().scheduleRepeating(
        [self] {
            if (LogoScene* s = self.get()) s->loadNextImage();
        },
        0.5, this);
    // Three seconds span about six ticks of the 0.5 s timer, so a list of five images has been
    // requested before the sheets are registered and the menu replaces this scene.
    runAction(engine::sequence({engine::delay(3), engine::call([self] {
                                    LogoScene* s = self.get();
                                    if (!s) return;
                                    for (const std::string& sheet : s->sheetsToRegister)
                                        engine::FrameCache::instance().addSheet(sheet);
                                    engine::Director::get().replaceScene(MainScene::create());
                                })}));
}

void LogoScene::onExit() {
    engine::Director::get().scheduler().cancel(_loadTimer);
    _loadTimer = 0;
    engine::Scene::onExit();
}

void LogoScene::loadNextImage() {
    // The timer keeps ticking after the last image, and this test turns those ticks into no-ops.
    // With an empty list the first tick already returns here.
    if (_nextImage >= imagesToLoad.size()) return;
    // The index moves on with the request itself, so each image is asked for once, whatever the
    // load returns.
    engine::TextureStore::instance().load(imagesToLoad[_nextImage++]);
}
