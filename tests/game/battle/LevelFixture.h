// A battle fixture with a data manager and a level: the director's entering then builds the
// hero and starts the opening show, as in a real battle.
#pragma once

#include <memory>

#include "BattleFixture.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonStore.h"
#include "tests/game/GameTestUtil.h"

namespace battle_test {

class LevelFixture : public BattleFixture {
protected:
    virtual int level() const { return 1; }

    void SetUp() override {
        dm = std::make_unique<DataManager>(dir.path(), engine::Director::get().scheduler());
        dm->loadData();
        previousDm = g_dm;
        g_dm = dm.get();
        g_dm->_runTime.curLevel = level();
        for (const char* f : {"res/effect/warning/Dangerwarning.ExportJson",
                              "res/effect/Taskstart/Taskstart.ExportJson",
                              "res/effect/tasktermination/tasktermination.ExportJson",
                              "res/effect/Taskfailure/Taskfailure.ExportJson"})
            engine::SkeletonStore::instance().addFile(f);
        BattleFixture::SetUp();
        // The battle scene's frame callback, which the bare fixture scene lacks.
        frame = engine::Director::get().scheduler().scheduleUpdate(
            [this](float dt) { gl->update(dt); });
    }

    void TearDown() override {
        engine::Director::get().scheduler().cancel(frame);
        BattleFixture::TearDown();
        g_dm = previousDm;
        dm.reset();
    }

    // Stops the opening show so that a test drives the waves itself.
    void skipOpenShow() {
        if (gl->_hero) gl->_hero->stopAllActions();
        gl->stopAllActions();
    }

    // How often a named sound effect was played, and the music now on.
    int played(std::string_view name) const {
        auto it = sm->table().find(name);
        const SoundEntry* e = it == sm->table().end() ? nullptr : &it->second;
        return e ? rec->count(engine::RecordingAudio::Op::PlayEffect, e->file) : -1;
    }
    bool musicIs(std::string_view name) const {
        auto it = sm->table().find(name);
        const SoundEntry* e = it == sm->table().end() ? nullptr : &it->second;
        return e && rec->currentMusic() == e->file;
    }

    game_test::TempDir dir;
    std::unique_ptr<DataManager> dm;
    engine::SchedulerHandle frame = 0;

private:
    DataManager* previousDm = nullptr;
};

// An entry of a monster the tables hold, standing still where it is placed.
inline EnemyEntry still(bool boss = false) {
    EnemyEntry e;
    e.id = "501001";
    e.path = "";
    e.boss = boss;
    return e;
}

}  // namespace battle_test
