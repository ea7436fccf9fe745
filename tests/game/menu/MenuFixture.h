// A menu on the headless harness: a data manager over a temporary folder (g_dm, g_data) with
// the statistics tables loaded, the sound manager over the recording audio (g_sm), a pinned
// wall clock, and a scripted Android bridge; the platform name is the test's to set.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "TaskManager.h"
#include "engine/core/Clock.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/Harness.h"
#include "ui/FightPop.h"
#include "ui/UIRoleLayer.h"

namespace menu_test {

constexpr const char* kActivity = "com/qov/muraxsmall/AppActivity";
constexpr std::int64_t kNow = 1'700'000'000;

struct MenuFixture : engine::test::HeadlessTest {
    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    std::unique_ptr<SoundManager> sm;
    std::unique_ptr<TaskManager> tm;
    engine::RecordingAudio* audio = nullptr;
    engine::ScriptedBridge* bridge = nullptr;
    std::unique_ptr<engine::Audio> previousAudio;
    std::unique_ptr<engine::AndroidBridge> previousBridge;

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::setWallSeconds(kNow);
        auto a = std::make_unique<engine::RecordingAudio>();
        audio = a.get();
        previousAudio = engine::setAudio(std::move(a));
        auto b = std::make_unique<engine::ScriptedBridge>();
        bridge = b.get();
        previousBridge = engine::setAndroidBridge(std::move(b));
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        dm->loadFighter();  // the statistics tables, which the hangar lists
        dm->loadEquipment();
        dm->loadRole();
        g_dm = dm.get();
        g_data = &dm->_data;
        g_data->oldTime = kNow;  // full power, nothing to recover unless a test says so
        tm = std::make_unique<TaskManager>();  // the record's task chains (none until loaded)
        g_tm = tm.get();
        sm = std::make_unique<SoundManager>("linux");
        g_sm = sm.get();
    }
    void TearDown() override {
        HeadlessTest::TearDown();             // ends the running scene first
        LoadingScene::releaseResourcePool();  // a level started from the menu made one
        g_sm = nullptr;
        g_tm = nullptr;
        g_data = nullptr;
        g_dm = nullptr;
        sm.reset();
        tm.reset();
        dm.reset();
        engine::setPlatformName(std::nullopt);
        engine::setAndroidBridge(std::move(previousBridge));
        engine::setAudio(std::move(previousAudio));
        engine::clearWallSeconds();
    }

    // A new menu, running.
    MainScene* enterMenu() {
        auto scene = MainScene::create();
        h().runScene(scene);
        return scene.get();
    }
    // Runs `seconds` of frames while the wall clock moves on with them, second by second, then
    // one more second of frames with the clock standing.
    void liveFor(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine::advanceWallSeconds(1);
            h().runFor(1.0);
        }
        h().runFor(1.0);  // one more tick at the final time, whatever the frames' rounding
    }
};

// The world centre of a node.
inline engine::Vec2 centre(const engine::Node* n) {
    engine::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Children of a node of one kind.
template <typename T>
std::vector<T*> childrenOf(const engine::Node* n) {
    std::vector<T*> out;
    for (const auto& c : n->children())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Every label text below a node, depth-first.
inline void collectTexts(const engine::Node* n, std::vector<std::string>& out) {
    for (const auto& c : n->children()) {
        if (auto* l = dynamic_cast<const engine::Label*>(c.get())) out.push_back(l->string());
        collectTexts(c.get(), out);
    }
}
inline bool hasText(const engine::Node* n, const std::string& text) {
    std::vector<std::string> all;
    collectTexts(n, all);
    for (const auto& t : all)
        if (t == text) return true;
    return false;
}

// The level-start popups open on the menu (at z-order 10), for one level or (-1) for any.
inline int countFightPops(int level = -1) {
    if (!g_MainScene) return 0;
    int n = 0;
    for (const auto& c : g_MainScene->children()) {
        auto* pop = dynamic_cast<FightPop*>(c.get());
        if (pop && c->localZOrder() == 10 && (level < 0 || pop->level == level)) ++n;
    }
    return n;
}
inline FightPop* fightPop() {
    if (!g_MainScene) return nullptr;
    for (const auto& c : g_MainScene->children())
        if (auto* pop = dynamic_cast<FightPop*>(c.get())) return pop;
    return nullptr;
}
inline void closeFightPops() {
    while (FightPop* pop = fightPop()) pop->Close();
}

// Calls a widget's touch handler as code does: no sender, ended phase.
inline void press(engine::Widget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->touchHandler());
    w->touchHandler()(nullptr, engine::TouchPhase::Ended);
}

}  // namespace menu_test
