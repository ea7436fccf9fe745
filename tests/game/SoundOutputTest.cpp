// Sound really comes out: a windowed application installs its mixer, which plays the game's
// own files through SDL's "disk" audio driver (it writes the mixed samples to a file), the
// player's switches decide what reaches the file, and a busy fight stays below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "Global.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "engine/app/Application.h"
#include "engine/platform/Audio.h"
#include "tests/game/GameTestUtil.h"

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// The loudest 16-bit sample of the file (the mixer's device format), 0 for silence.
int peak(const std::string& samples) {
    int loudest = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, samples.data() + i, 2);
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

// Samples at the 16-bit limits: where the mix was clipped.
int fullScale(const std::string& samples) {
    int n = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, samples.data() + i, 2);
        if (s >= 32767 || s <= -32767) ++n;
    }
    return n;
}

struct SoundOutput : ::testing::Test {
    void SetUp() override {
        previousData = g_data;
        g_data = &record;
    }
    void TearDown() override { g_data = previousData; }

    // Runs a windowed application for a moment while `play` starts sounds, and answers the
    // samples the device wrote, or nothing when there is no window or no disk driver here.
    std::optional<std::string> record_(const std::function<void(SoundManager&)>& play) {
        const std::string file = dir.file("mixed.raw");
        std::remove(file.c_str());
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file);
        {
            engine::AppOptions o;
            o.seconds = 0;
            engine::Application app(o);
            const engine::Audio* before = &engine::audio();
            if (!app.init()) return std::nullopt;
            EXPECT_NE(&engine::audio(), before) << "a window installs the mixer";
            SoundManager sm("linux");
            engine::audio().preloadEffect("res/sound/sure.ogg");  // opens the device
            play(sm);
            // The disk driver writes in real time, a buffer at a time.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        EXPECT_EQ(engine::audio().playEffect("res/sound/sure.ogg"), 0)
            << "the silent back end is back once the window is gone";
        std::string samples = game_test::slurp(file);
        if (samples.empty()) return std::nullopt;
        return samples;
    }

    game_test::TempDir dir;
    PlayerRecord record;
    PlayerRecord* previousData = nullptr;
};

}  // namespace

TEST_F(SoundOutput, TheMixerPlaysTheGamesFilesAsTheSwitchesAllow) {
    struct Case {
        const char* what;
        bool music, effects;
        bool playMusic, playEffect;
        bool audible;
    };
    const Case cases[] = {
        {"menu music and an effect", true, true, true, true, true},
        {"menu music alone", true, true, true, false, true},
        {"an effect alone", true, true, false, true, true},
        {"music switched off", false, true, true, false, false},
        {"effects switched off", true, false, false, true, false},
        {"both switched off", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.isPlaySound = c.music;
        record.isPlayEffect = c.effects;
        auto samples = record_([&](SoundManager& sm) {
            if (c.playMusic) sm.playBackgroundMusic("bgm_menu");
            if (c.playEffect) sm.playSound("sure");
        });
        if (!samples) GTEST_SKIP() << "no window or no disk audio driver here";
        EXPECT_GT(samples->size(), 44100u * 4 / 10) << "about a tenth of a second was written";
        if (c.audible) {
            EXPECT_GT(peak(*samples), 1000) << "audible samples";
        } else {
            EXPECT_EQ(peak(*samples), 0) << "pure silence";
        }
    }
}

TEST_F(SoundOutput, HeadlessRunsStaySilent) {
    engine::AppOptions o;
    o.headless = true;
    engine::Application app(o);
    ASSERT_TRUE(app.init());
    SoundManager sm("linux");
    sm.playBackgroundMusic("bgm_menu");
    EXPECT_EQ(sm.playSound("sure"), 0) << "the silent back end gives no handle";
    EXPECT_FALSE(engine::audio().isMusicPlaying());
}

TEST_F(SoundOutput, ABusyBattleMixesWithoutClipping) {
    // A second of a heavy fight over the boss music, a frame at a time: several enemies hit in
    // every frame, a jewel picked up in every frame, small explosions in a chain, and once each
    // the battle's other effects.
    const char* const once[] = {"mission_start", "warning", "bomb",    "levelmax",
                                "strengthen",    "boom_l",  "mission_complete"};
    auto samples = record_([&](SoundManager& sm) {
        sm.playBackgroundMusic("bgm_boss");
        for (int frame = 0; frame < 60; ++frame) {
            for (int i = 0; i < 3; ++i) sm.playSound("bullet1");
            sm.playSound("star");
            if (frame % 3 == 0) sm.playSound("boom_s");
            if (frame % 8 == 0 && frame / 8 < 7) sm.playSound(once[frame / 8]);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    });
    if (!samples) GTEST_SKIP() << "no window or no disk audio driver here";
    EXPECT_EQ(fullScale(*samples), 0) << "samples clipped at full scale";
    EXPECT_GT(peak(*samples), 8000) << "the effects are heard over the music";
}
