// A whole game on the headless harness without the start-up: the data manager with its tables,
// the sound manager, and recording audio and analytics; scenes are run by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonStore.h"
#include "scenes/LoadingScene.h"
#include "scenes/RunningScene.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/Harness.h"

namespace battle_test {

// The background loads are real threads; a frame waits for them so that the chain moves on in
// simulated time.
inline bool inBattle() {
    engine::SkeletonStore::instance().waitForAsyncLoads();
    return dynamic_cast<RunningScene*>(engine::Director::get().runningScene()) != nullptr;
}

struct GameFixture : engine::test::HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        auto a = std::make_unique<engine::RecordingAnalytics>();
        analytics = a.get();
        oldAnalytics = engine::setAnalytics(std::move(a));
        engine::analytics().start("key", "channel");
        auto audio = std::make_unique<engine::RecordingAudio>();
        rec = audio.get();
        oldAudio = engine::setAudio(std::move(audio));
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        dm->loadData();
        g_dm = dm.get();
        g_data = &dm->_data;
        sm = std::make_unique<SoundManager>("linux");
        g_sm = sm.get();
        g_dm->_runTime.curLevel = 1;
    }
    void TearDown() override {
        h().runScene();
        LoadingScene::releaseResourcePool();  // a loading scene left before its battle
        g_sm = nullptr;
        g_data = nullptr;
        g_dm = nullptr;
        sm.reset();
        dm.reset();
        engine::setAudio(std::move(oldAudio));
        engine::setAnalytics(std::move(oldAnalytics));
        HeadlessTest::TearDown();
    }

    std::vector<std::string> refreshes() {
        std::vector<std::string> out;
        for (const std::string& line : h().log().lines())
            if (line.rfind("[LoadingScene:updateLoadBar]: present = \t", 0) == 0)
                out.push_back(line.substr(line.find('\t') + 1));
        return out;
    }

    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    std::unique_ptr<SoundManager> sm;
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RecordingAudio* rec = nullptr;
    std::unique_ptr<engine::Analytics> oldAnalytics;
    std::unique_ptr<engine::Audio> oldAudio;
};

}  // namespace battle_test
