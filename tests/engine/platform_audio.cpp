// Audio back ends: the recording one that game tests read, and SDL_mixer on the dummy driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileSystem.h"
#include "platform_test_util.h"

using engine::Audio;
using engine::LogCapture;
using engine::RecordingAudio;
using Op = RecordingAudio::Op;
using Call = RecordingAudio::Call;

namespace {

// Drives one back end through ten calls and then compares the whole log, so the order of calls and
// their arguments are checked along with the state after each step.
TEST(RecordingAudio, RecordsEveryCallAndFollowsTheMusicState) {
    RecordingAudio a;
    a.preloadEffect("res/sound/bomb.ogg");
    a.playMusic("res/sound/bgm_menu.ogg");
    EXPECT_TRUE(a.isMusicPlaying());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    // New music replaces the old without a stop; the log then goes straight from ResumeMusic to
    // this PlayMusic, with no StopMusic in between.
    a.playMusic("res/sound/bgm_boss.ogg", false);
    int h1 = a.playEffect("res/sound/bomb.ogg");
    int h2 = a.playEffect("res/sound/bomb.ogg");
    a.stopEffect(h1);
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "");
    a.resumeMusic();
    EXPECT_FALSE(a.isMusicPlaying()) << "nothing to resume after a stop";

    // Calls that change nothing, such as the last resume, still get a row, while the queries
    // isMusicPlaying and currentMusic get none. Fields left out of a row take Call's defaults and
    // are compared too.
    const std::vector<Call> expected = {
        {Op::PreloadEffect, "res/sound/bomb.ogg"},
        {Op::PlayMusic, "res/sound/bgm_menu.ogg", true},
        {Op::PauseMusic, ""},
        {Op::ResumeMusic, ""},
        {Op::PlayMusic, "res/sound/bgm_boss.ogg", false},
        {Op::PlayEffect, "res/sound/bomb.ogg", false, h1},
        {Op::PlayEffect, "res/sound/bomb.ogg", false, h2},
        {Op::StopEffect, "", false, h1},
        {Op::StopMusic, ""},
        {Op::ResumeMusic, ""},
    };
    EXPECT_EQ(a.calls(), expected);
    EXPECT_NE(h1, h2);
    // Handles stay above 0 because playEffect answers 0 when nothing was played, as the next test
    // expects of the silent slot.
    EXPECT_GT(h1, 0);
    EXPECT_EQ(a.count(Op::PlayEffect, "res/sound/bomb.ogg"), 2);
    EXPECT_EQ(a.count(Op::PlayMusic), 2);
    EXPECT_EQ(a.files(Op::PlayMusic),
              (std::vector<std::string>{"res/sound/bgm_menu.ogg", "res/sound/bgm_boss.ogg"}));
}

TEST(Audio, TheSlotIsSilentUntilSetAndHandsBackThePrevious) {
    EXPECT_EQ(engine::audio().playEffect("res/sound/bomb.ogg"), 0);
    auto recording = std::make_unique<RecordingAudio>();
    // The plain pointer is taken before the move hands the object to the slot. It stays valid to
    // the end of the test, since `back` owns the object once it is swapped out.
    RecordingAudio* rec = recording.get();
    auto previous = engine::setAudio(std::move(recording));
    engine::audio().playMusic("m.ogg");
    EXPECT_EQ(rec->count(Op::PlayMusic, "m.ogg"), 1);
    auto back = engine::setAudio(std::move(previous));
    EXPECT_EQ(back.get(), rec);
    engine::setAudio(nullptr);  // a null back end stands in for nothing
    EXPECT_FALSE(engine::audio().isMusicPlaying());
}

// A mono 16-bit PCM WAV of a quiet tone.
std::string wav(double seconds) {
    // The length is cut to whole samples: 0.05 s gives 1102 samples, so 2204 data bytes, a RIFF
    // size of 2240 and a string of 2248 bytes.
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // WAV fields are little-endian, so bytes go out lowest first by shifting, whatever the host's
    // own order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's head, then two bytes a sample.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // A sawtooth climbing from 0 to 980 in steps of 20 and starting over every 50 samples, which
    // is 441 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 20));
    return out;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.put("sound/long.wav", wav(3.0));
        root.put("sound/short.wav", wav(0.05));
        root.put("sound/broken.wav", "RIFF nonsense");
        engine::FileSystem::instance().setResourceRoots({root.path()});
        audio = engine::createMixerAudio();
        // The capture is in place before the first preload, whose log tells whether a device could
        // be opened. A skip here leaves out the test body, but TearDown still runs and resets the
        // roots.
        LogCapture logs;
        audio->preloadEffect("res/sound/long.wav");
        if (logs.contains("no audio device")) GTEST_SKIP() << "no audio device here";
    }
    void TearDown() override { engine::FileSystem::instance().resetResourceRoots(); }

    // Polls until the condition holds or two seconds pass.
    static bool eventually(const std::function<bool()>& cond) {
        for (int i = 0; i < 200; ++i) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more look after the last sleep, for a condition that came true during it.
        return cond();
    }

    // Declared before `audio`, so it is destroyed after it: the files outlive the back end that
    // loaded them.
    platform_test::TempDir root;
    std::unique_ptr<Audio> audio;
};

TEST_F(MixerAudioTest, RapidEffectsOverlapOnThirtyTwoChannels) {
    // Different effects: one effect alone is held to a few voices.
    const int n = Audio::kEffectChannels + 3;
    // Each sound lasts two seconds, long enough that none has ended when the playing channels are
    // counted.
    for (int i = 0; i < n; ++i) root.put("sound/e" + std::to_string(i) + ".wav", wav(2.0));
    std::set<int> handles;
    for (int i = 0; i < n; ++i) {
        int h = audio->playEffect("res/sound/e" + std::to_string(i) + ".wav");
        EXPECT_GT(h, 0) << "a busy mixer still plays the newest effect";
        handles.insert(h);
    }
    // No handle is given out twice, even when a new effect takes over an older one's channel.
    EXPECT_EQ(handles.size(), static_cast<size_t>(Audio::kEffectChannels + 3));
    EXPECT_EQ(Mix_Playing(-1), Audio::kEffectChannels);

    // The first three gave way; stopping one of them leaves the channel's new effect alone.
    audio->stopEffect(*handles.begin());
    EXPECT_EQ(Mix_Playing(-1), Audio::kEffectChannels);
    // The set is sorted and handles are taken to grow, so its first is the oldest effect, already
    // pushed out, and its last the newest, still playing.
    audio->stopEffect(*handles.rbegin());
    EXPECT_EQ(Mix_Playing(-1), Audio::kEffectChannels - 1);
}

TEST_F(MixerAudioTest, OneEffectNeitherRestartsWithinTheGapNorStacksPastItsVoices) {
    const auto gap = std::chrono::milliseconds(Audio::kEffectGapMs + 5);
    // Read before the first start, so the time measured is at least the time between the two
    // starts. If it is under the gap, the second start was too early for certain.
    const Uint64 before = SDL_GetTicks64();
    std::vector<int> voices{audio->playEffect("res/sound/long.wav")};
    EXPECT_GT(voices.back(), 0);
    const int again = audio->playEffect("res/sound/long.wav");
    // A loaded machine may stall this thread past the gap between the two starts; then the
    // second start is rightly let through, and says nothing about the gap.
    if (SDL_GetTicks64() - before < Uint64(Audio::kEffectGapMs))
        EXPECT_EQ(again, 0) << "the same effect again at once";
    else if (again > 0)
        voices.push_back(again);
    EXPECT_GT(audio->playEffect("res/sound/short.wav"), 0) << "another effect is not held back";
    // Starts with one voice, or two if the second start got through, and fills up to the limit.
    // The three-second sound keeps the early voices alive meanwhile.
    while (voices.size() < size_t(Audio::kVoicesPerEffect)) {
        std::this_thread::sleep_for(gap);
        voices.push_back(audio->playEffect("res/sound/long.wav"));
        ASSERT_GT(voices.back(), 0) << "voice " << voices.size() << ", after the gap";
    }
    // With the gap waited out, a refusal can come only from the number of voices.
    std::this_thread::sleep_for(gap);
    EXPECT_EQ(audio->playEffect("res/sound/long.wav"), 0) << "one voice too many";
    audio->stopEffect(voices.front());
    // No wait before this start: the refused one above must not have begun a new gap.
    EXPECT_GT(audio->playEffect("res/sound/long.wav"), 0) << "a voice stopped makes room";
}

TEST_F(MixerAudioTest, MissingOrBrokenFilesLogOnceAndPlayNothing) {
    LogCapture logs;
    // The first file does not exist and the second has no usable sound data. Six failing calls may
    // leave two log lines, so a failure has to be remembered for each file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("res/sound/none.ogg"), 0);
        EXPECT_EQ(audio->playEffect("res/sound/broken.wav"), 0);
    }
    EXPECT_EQ(logs.count("res/sound/none.ogg"), 1);
    EXPECT_EQ(logs.count("res/sound/broken.wav"), 1);
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(MixerAudioTest, OneMusicWithPauseResumeAndStop) {
    audio->playMusic("res/sound/long.wav");
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying()) << "a stopped music is released, not paused";

    // A missing file stops the old music and says so once.
    audio->playMusic("res/sound/long.wav");
    // Captured after the good start, so the count covers the failing one alone.
    LogCapture logs;
    audio->playMusic("res/sound/none.ogg");
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(logs.count("res/sound/none.ogg"), 1);
}

TEST_F(MixerAudioTest, MusicLoopsUnlessToldOtherwise) {
    audio->playMusic("res/sound/short.wav", false);
    EXPECT_TRUE(eventually([&] { return !audio->isMusicPlaying(); }));

    // The same file now plays with the default loop flag. After 300 ms, six times its length, it
    // can still be playing only if it repeats.
    audio->preloadMusic("res/sound/short.wav");
    audio->playMusic("res/sound/short.wav");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(audio->isMusicPlaying()) << "a 50 ms music without a loop flag repeats";
}

}  // namespace
