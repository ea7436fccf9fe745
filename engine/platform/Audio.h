// Background music and sound effects, with an SDL_mixer back end, a silent one and a recording
// one for tests.
//
// Files are named as resources ("res/sound/bgm_menu.ogg") and found through FileSystem. There is
// one background music at a time: playing one replaces whatever plays. Music started without a
// loop flag repeats when it reaches its end. Effects play on 32 channels, so different effects
// overlap; when all are busy the oldest effect gives way. A missing or undecodable file is
// reported with one log line (once per file) and plays nothing. Everything runs on the main
// thread; nothing throws.
//
// Mixing: the mixer adds voices with a hard clip at full scale, and every effect file peaks near
// -6 dBFS, so two loud voices in step already clip. Effects and music therefore play at fixed
// gains below full, and one effect is kept from stacking on itself: a start of a file less than
// kEffectGapMs after its previous start, or while it already plays kVoicesPerEffect times, is
// dropped (the hits of one frame sound as one hit, not as a pile that clips).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio {
public:
    // Whether music started without a loop flag repeats.
    static constexpr bool kMusicLoopsByDefault = true;
    static constexpr int kEffectChannels = 32;
    // Gains of the mix (1 = the file as it is): an effect then peaks near -14.5 dBFS and the
    // music near -20 dBFS, so a single effect stands about 6 dB over the music's loudest moments
    // and the overlaps the voice limit still lets through have room below full scale.
    static constexpr double kEffectGain = 0.375;
    static constexpr double kMusicGain = 0.5;
    static constexpr int kVoicesPerEffect = 2;
    static constexpr int kEffectGapMs = 40;

    virtual ~Audio() = default;

    // Loads into the cache ahead of use; a later play of the same file does not read it again.
    void preloadEffect(std::string_view file) { doPreloadEffect(file); }
    void preloadMusic(std::string_view file) { doPreloadMusic(file); }

    // Plays the file as the one background music, in place of any music (a missing file
    // still stops the old one).
    void playMusic(std::string_view file) { doPlayMusic(file, kMusicLoopsByDefault); }
    void playMusic(std::string_view file, bool loop) { doPlayMusic(file, loop); }
    void pauseMusic() { doPauseMusic(); }
    void resumeMusic() { doResumeMusic(); }
    // Stops the music and releases its data.
    void stopMusic() { doStopMusic(); }
    // Music has been started, is neither paused nor stopped, and has not reached its end.
    bool isMusicPlaying() const { return doIsMusicPlaying(); }

    // Plays an effect, repeating until stopped when loop is set. Returns a handle (> 0, never
    // reused) or 0 when nothing plays (including a start the voice limit above drops).
    int playEffect(std::string_view file, bool loop = false) { return doPlayEffect(file, loop); }
    // Stops the effect if it still plays; a stale handle is ignored.
    void stopEffect(int handle) { doStopEffect(handle); }

protected:
    virtual void doPreloadEffect(std::string_view file) = 0;
    virtual void doPreloadMusic(std::string_view file) = 0;
    virtual void doPlayMusic(std::string_view file, bool loop) = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual void doStopMusic() = 0;
    virtual bool doIsMusicPlaying() const = 0;
    virtual int doPlayEffect(std::string_view file, bool loop) = 0;
    virtual void doStopEffect(int handle) = 0;
};

// SDL_mixer. The device opens on first use; when it cannot open, one log line says so and
// the back end stays silent for the rest of the run. The device is process-wide: make one at a
// time.
std::unique_ptr<Audio> createMixerAudio();
// Plays nothing (headless runs, no device).
std::unique_ptr<Audio> createNullAudio();
// What the application installs at start: silence when headless, else SDL_mixer.
std::unique_ptr<Audio> createDefaultAudio(bool headless);

// Records every call, in order, and plays nothing. Music state follows the calls (a paused
// music is not playing until resumed; stop clears it).
class RecordingAudio : public Audio {
public:
    enum class Op {
        PreloadEffect,
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        PlayEffect,
        StopEffect
    };
    struct Call {
        Op op;
        std::string file;  // empty for pause, resume, stop and stopEffect
        bool loop = false;
        int handle = 0;  // of playEffect and stopEffect
        bool operator==(const Call&) const = default;
    };

    const std::vector<Call>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    // How many calls of the kind there were (with that file, when one is given).
    int count(Op op, std::string_view file = {}) const;
    // The files of the calls of one kind, in order.
    std::vector<std::string> files(Op op) const;
    // The music last started and not stopped, or "".
    const std::string& currentMusic() const { return _music; }

protected:
    void doPreloadEffect(std::string_view file) override;
    void doPreloadMusic(std::string_view file) override;
    void doPlayMusic(std::string_view file, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;
    bool doIsMusicPlaying() const override { return _playing; }
    int doPlayEffect(std::string_view file, bool loop) override;
    void doStopEffect(int handle) override;

private:
    std::vector<Call> _calls;
    std::string _music;
    bool _playing = false;
    int _nextHandle = 1;
};

const char* toString(RecordingAudio::Op op);

// The audio the game plays through; a silent one until the application sets another. The
// application puts back a silent one (setAudio(nullptr)) before it shuts SDL down.
Audio& audio();
// Installs a back end and hands back the previous one.
std::unique_ptr<Audio> setAudio(std::unique_ptr<Audio> backend);

}  // namespace engine
