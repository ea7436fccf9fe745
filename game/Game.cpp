// The start-up in its order, and the global error handler.
#include "Game.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "TaskManager.h"
#include "config/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"

namespace {

const std::string kDashes(40, '-');

constexpr const char* kActivity = "com/qov/muraxsmall/AppActivity";
// JNI form for a method that takes no arguments and returns a String. Both calls in
// startAnalytics() share it.
constexpr const char* kTextSignature = "()Ljava/lang/String;";

}  // namespace

void G_TRACKBACK(const std::string& message, const std::string& trace) {
    engine::log(kDashes);
    engine::log("GAME ERROR: " + message + "\n");
    engine::logLine(trace);
    engine::log(kDashes);
    // The reporter comes last, so the text and the trace are already logged whether or not one is
    // present.
    if (engine::hasCrashReporter()) engine::reportCrash(message, trace);
}

engine::AppOptions Game::appOptions(engine::AppOptions options) {
    options.title = std::string(CONFIG_WINDOW_TITLE);
    options.width = CONFIG_SCREEN_WIDTH;
    options.height = CONFIG_SCREEN_HEIGHT;
    return options;
}

engine::FileSystemSetup Game::fileSystemSetup() {
    engine::FileSystemSetup setup;
    // A variable that is set but empty counts as unset, so an empty path does not become a
    // resource root.
    if (const char* extra = std::getenv("SHOOTER_RES"); extra && *extra) {
        setup.resourceRoots.emplace_back(extra);
    }
    setup.resourceRoots.emplace_back(SHOOTER_GEN_RES_DIR);
    setup.resourceRoots.emplace_back(SHOOTER_SOURCE_RES_DIR);
    if (const char* dir = std::getenv("SHOOTER_DATA_DIR"); dir && *dir) setup.writableDir = dir;
    setup.organisation = std::string(CONFIG_PREFERENCE_FOLDER);
    setup.application = std::string(CONFIG_PREFERENCE_FOLDER);
    return setup;
}

void Game::startAnalytics() {
    // Returns before the bridge is touched, so other platforms make no Java call.
    if (engine::platformName() != "android") return;
    engine::AndroidBridge& bridge = engine::androidBridge();
    engine::BridgeResult key = bridge.callStatic(kActivity, "getAnalyticsKey", {}, kTextSignature);
    engine::BridgeResult channel =
        bridge.callStatic(kActivity, "getAnalyticsChannel", {}, kTextSignature);
    // Logged before the results are tested, so a failed channel call leaves a line too.
    engine::log("[Game:startAnalytics]: channel", channel.asString());
    if (key.ok && channel.ok) engine::analytics().start(key.asString(), channel.asString());
}

Game::Game() : _enterMain(enterMain) {}

// The pending save is written first, while _dm is still there to do it. The globals are then
// emptied before the members are destroyed, which happens after this body in reverse order of
// declaration: _sm, _tm, _dm. Code run by those destructors therefore finds null globals, not
// dangling ones.
Game::~Game() {
    flushSave(true);
    g_sm = nullptr;
    g_tm = nullptr;
    g_data = nullptr;
    g_dm = nullptr;
}

void Game::init() {
    engine::Random::shared().seed(static_cast<std::uint64_t>(std::time(nullptr)));
    // The frames of the message box and the reward toasts ("map/Gold.png", "map/tool1.png").
    engine::FrameCache::instance().addSheet("res/ui/img/map.plist");

    _dm = std::make_unique<DataManager>(engine::FileSystem::instance().writableDir(),
                                        engine::Director::get().scheduler());
    // Published before loadData(), so code reached from the load can already use g_dm. g_data is
    // still null until the load returns.
    g_dm = _dm.get();
    g_dm->loadData();
    // Points at a member of the DataManager, so it is valid just as long as _dm is.
    g_data = &g_dm->_data;

    _tm = std::make_unique<TaskManager>();
    g_tm = _tm.get();

    _sm = std::make_unique<SoundManager>(engine::platformName());
    g_sm = _sm.get();

    start();
}

void Game::start() {
    int& launches = g_data->gameCount.enterGameTime;
    // A count that has reached kMaxRecordCount stays there, so the increment cannot overflow.
    if (launches < kMaxRecordCount) launches += 1;
    // Written at once, so the new count does not depend on the delayed save's timer.
    g_dm->saveData(true);
    if (_enterMain) {
        engine::Director::get().replaceScene(MainScene::create());
        return;
    }
    // The level is set before the loading scene is made, so it is in place from that scene's
    // construction on.
    g_dm->_runTime.curLevel = 1;
    engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
}

void Game::flushSave(bool atQuit) {
    // _dm is null until init() has made it. A Game destroyed without init() thus has nothing to
    // write.
    if (_dm) _dm->flushPendingSave(atQuit);
}
