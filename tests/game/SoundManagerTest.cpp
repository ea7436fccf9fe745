// The sound manager against the recording audio back end: both tables and both switches.
#include <gtest/gtest.h>

#include "Global.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"

using engine::RecordingAudio;
using Op = RecordingAudio::Op;

namespace {

// Runs the sound manager against a recorder that stands in for the audio back end, so the cases
// can read which files were played, paused or preloaded. Each test gets its own recorder and its
// own player record, which g_data points at while the test runs. The cases flip the switches in
// that record and compare the manager's return values, its log lines and the recorded calls.
// TearDown puts back the earlier record and back end, so later tests do not reach this fixture's
// members.
struct SoundFixture : ::testing::Test {
    PlayerRecord record;
    RecordingAudio* rec = nullptr;
    std::unique_ptr<engine::Audio> previous;
    PlayerRecord* previousData = nullptr;

    void SetUp() override {
        auto a = std::make_unique<RecordingAudio>();
        // Taken before the move, since setAudio receives the ownership; rec is good only until
        // TearDown swaps the back end out.
        rec = a.get();
        previous = engine::setAudio(std::move(a));
        previousData = g_data;
        g_data = &record;
    }
    void TearDown() override {
        g_data = previousData;
        engine::setAudio(std::move(previous));
    }
};

}  // namespace

TEST_F(SoundFixture, TablesDifferOnlyInTheBulletFile) {
    const SoundTable& android = Sound("android");
    const SoundTable& other = Sound("linux");
    ASSERT_EQ(android.size(), 16u);
    ASSERT_EQ(other.size(), 16u);
    // With equal sizes, at() finding every name also shows that both tables hold the same names,
    // not just the same files.
    for (const auto& [name, e] : android) {
        if (name == "bullet1") continue;
        EXPECT_EQ(other.at(name).file, e.file) << name;
    }
    EXPECT_EQ(android.at("bullet1").file, "res/sound/bullet1.ogg");
    EXPECT_EQ(other.at("bullet1").file, "res/sound/bullet2.ogg");
    EXPECT_EQ(other.at("star").file, "res/sound/SD00002.ogg");
    EXPECT_EQ(&SoundManager("Android").table(), &other);  // the name is compared as given
}

TEST_F(SoundFixture, BothSwitchesOn) {
    SoundManager sm("linux");
    engine::LogCapture log;
    sm.playBackgroundMusic("bgm_menu");
    EXPECT_EQ(rec->currentMusic(), "res/sound/bgm_menu.ogg");
    EXPECT_EQ(rec->calls().back().loop, engine::Audio::kMusicLoopsByDefault);  // the default
    // The same call logs one such line with the music off, so the second line belongs to actual
    // playing.
    EXPECT_EQ(log.count("播放音乐"), 2);
    EXPECT_TRUE(log.contains("播放音乐\tres/sound/bgm_menu.ogg"));
    EXPECT_GT(sm.playSound("bullet1"), 0);
    EXPECT_EQ(rec->files(Op::PlayEffect), std::vector<std::string>{"res/sound/bullet2.ogg"});
    sm.pauseMusic();
    EXPECT_FALSE(rec->isMusicPlaying());
    sm.resumeMusic();
    EXPECT_TRUE(rec->isMusicPlaying());
}

TEST_F(SoundFixture, MusicOffEffectsOn) {
    SoundManager sm("linux");
    // Changed after the manager was built, so the test also shows that the switch is not copied at
    // construction.
    record.isPlaySound = false;
    engine::LogCapture log;
    sm.playBackgroundMusic("bgm_boss");
    EXPECT_EQ(log.count("播放音乐"), 1);
    EXPECT_EQ(rec->count(Op::PlayMusic), 0);
    sm.pauseMusic();   // whatever the switches
    sm.resumeMusic();  // but not resumed while the music is off
    EXPECT_EQ(rec->count(Op::PauseMusic), 1);
    EXPECT_EQ(rec->count(Op::ResumeMusic), 0);
    EXPECT_GT(sm.playSound("star"), 0);
    sm.stopBackgroundMusic();
    EXPECT_EQ(rec->count(Op::StopMusic), 1);
}

TEST_F(SoundFixture, MusicOnEffectsOff) {
    SoundManager sm("linux");
    record.isPlayEffect = false;
    sm.playBackgroundMusic("bgm_menu");
    // 0 means nothing was started; a played effect answers a number above 0.
    EXPECT_EQ(sm.playSound("boom_l"), 0);
    EXPECT_EQ(rec->count(Op::PlayEffect), 0);
    EXPECT_EQ(rec->currentMusic(), "res/sound/bgm_menu.ogg");
    record.isPlayEffect = true;  // read at each call
    EXPECT_GT(sm.playSound("boom_l"), 0);
}

TEST_F(SoundFixture, PreloadAndUnknownNames) {
    SoundManager sm("android");
    for (const char* n : {"bomb", "boom_l", "boom_s", "bullet1", "laser", "bgm_boss", "levelmax",
                          "mission_complete", "mission_start", "warning", "strengthen", "star"})
        sm.preloadSound(n);
    EXPECT_EQ(rec->count(Op::PreloadEffect), 12);
    // The manager was built for "android", so bullet1 resolves to its own file here and not to
    // bullet2.
    EXPECT_EQ(rec->count(Op::PreloadEffect, "res/sound/bullet1.ogg"), 1);
    // Capturing starts after the preloads, so the two lines counted below come from the two
    // unknown names alone.
    engine::LogCapture log;
    EXPECT_EQ(sm.playSound("nope"), 0);
    sm.playBackgroundMusic("nope");
    EXPECT_EQ(rec->count(Op::PlayEffect) + rec->count(Op::PlayMusic), 0);
    EXPECT_EQ(log.count("[SoundManager]"), 2);
}
