// A menu with its task chains: the record loaded from an empty folder (the tables read, the
// chains started), g_tm made again after it as the start-up makes it, and recording analytics.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "TaskManager.h"
#include "config/Config.h"
#include "engine/platform/Analytics.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/AnalyticsSwap.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UITaskLayer.h"

namespace menu_test {

constexpr const char* kWrite = "GameState.save() - rename successed";

struct TaskFixture : MenuFixture {
    engine::RecordingAnalytics* analytics = nullptr;
    std::optional<engine::test::RecordingAnalyticsSwap> analyticsSwap;

    void SetUp() override {
        MenuFixture::SetUp();
        analytics = analyticsSwap.emplace().recording();
        dm->loadData();
        g_data->oldTime = kNow;
        h().runFor(1.1);  // the load's own save is written
        remakeTaskManager();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        analyticsSwap.reset();
    }
    // A task manager built from the record as it stands now.
    TaskManager* remakeTaskManager() {
        g_tm = nullptr;
        tm = std::make_unique<TaskManager>();
        g_tm = tm.get();
        return g_tm;
    }
    // The menu, with the task screen shown and popped in.
    UITaskLayer* openTasks() {
        MainScene* s =
            g_MainScene && h().director().runningScene() == g_MainScene ? g_MainScene : enterMenu();
        press(s->MapLayer->taskBtn);
        h().runFor(0.3);
        return s->TaskLayer;
    }
    static engine::Widget* row(UITaskLayer* screen, size_t i) {
        return screen->ListView_task->item(i);
    }
    static engine::Panel* button(engine::Widget* row) {
        return engine::findWidget<engine::Panel>(row, "Panel_goto");
    }
    static std::string text(engine::Widget* row, const char* name) {
        auto* t = engine::findWidget<engine::Text>(row, name);
        return t ? t->string() : "?";
    }
    static std::string picture(engine::Widget* row, const char* name) {
        auto* p = engine::findWidget<engine::Picture>(row, name);
        return p ? p->picture().name : "?";
    }
    static bool shown(engine::Widget* row, const char* name) {
        auto* w = engine::findWidget(row, name);
        return w && w->isVisible();
    }
    // The fly-ups on the menu: sprites at z-order z directly on the scene.
    static std::vector<engine::Sprite*> flyUps(int z) {
        std::vector<engine::Sprite*> out;
        if (!g_MainScene) return out;
        for (auto* s : childrenOf<engine::Sprite>(g_MainScene))
            if (s->localZOrder() == z) out.push_back(s);
        return out;
    }
    static bool shows(const engine::Sprite* s, const char* frame) {
        return s && s->frame() && s->frame() == engine::FrameCache::instance().frame(frame);
    }
    // The record as the save file holds it.
    PlayerRecord onDisk() const {
        auto j = SignedSaveFile::decode(game_test::slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
        return j ? recordFromJson(*j) : PlayerRecord{};
    }
};

}  // namespace menu_test
