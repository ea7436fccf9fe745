// The SDL_mixer audio back end: a lazily opened device, an effect cache and one music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

int mixVolume(double gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }

// SDL_mixer's device and channels are process-wide, so one of these lives at a time.
class MixerAudio final : public Audio {
public:
    // Only an opened back end holds anything to release, since every load passes open() first and
    // a failed open() has already undone its own start. Playback halts before the chunks and music
    // it reads from are freed, and the device closes last.
    ~MixerAudio() override {
        if (_state != State::Open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        for (auto& [name, music] : _preloadedMusic) Mix_FreeMusic(music);
        for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

protected:
    void doPreloadEffect(std::string_view file) override {
        if (open()) chunk(file);
    }

    void doPreloadMusic(std::string_view file) override {
        if (!open()) return;
        std::string name(file);
        if (_preloadedMusic.count(name)) return;
        if (Mix_Music* m = loadMusic(name)) _preloadedMusic.emplace(name, m);
    }

    // Takes a preloaded handle out of the map when it starts, so _music is its single owner and
    // releaseMusic() can free it without leaving a dangling entry. A later play of that name reads
    // the file again unless it was preloaded anew.
    void doPlayMusic(std::string_view file, bool loop) override {
        if (!open()) return;
        releaseMusic();
        std::string name(file);
        auto pre = _preloadedMusic.find(name);
        if (pre != _preloadedMusic.end()) {
            _music = pre->second;
            _preloadedMusic.erase(pre);
        } else {
            _music = loadMusic(name);
        }
        if (!_music) return;
        // Music counts plays, so 1 means once; the effect call below counts repeats, so there 0
        // means once. In both, -1 repeats without end.
        if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
            log("[Audio] cannot play music", name, Mix_GetError());
            releaseMusic();
        }
    }

    void doPauseMusic() override {
        if (_state == State::Open) Mix_PauseMusic();
    }

    void doResumeMusic() override {
        if (_state == State::Open) Mix_ResumeMusic();
    }

    void doStopMusic() override { releaseMusic(); }

    // _music stays set after an unlooped track ends, so the mixer must be asked too; it also
    // counts paused music as playing, hence the last test.
    bool doIsMusicPlaying() const override {
        return _state == State::Open && _music && Mix_PlayingMusic() && !Mix_PausedMusic();
    }

    int doPlayEffect(std::string_view file, bool loop) override {
        if (!open()) return 0;
        Mix_Chunk* c = chunk(file);
        if (!c) return 0;
        // Checked before a channel is sought, so a dropped start never costs another effect its
        // channel. It doesn't renew the gap either: with starts at 0, 30 and 45 ms, the second is
        // dropped and the third passes, measured from 0.
        if (!admit(c)) return 0;
        int loops = loop ? -1 : 0;
        int channel = Mix_PlayChannel(-1, c, loops);
        if (channel < 0) {
            // Every channel is busy: the oldest effect gives way to the new one. Handles grow
            // with every start, so the smallest one is the oldest (Mix_GroupOldest only knows
            // milliseconds and picks the newest of a burst started in the same one).
            int oldest = -1;
            for (int ch = 0; ch < kEffectChannels; ++ch) {
                int h = _channelHandle[static_cast<size_t>(ch)];
                if (h > 0 && (oldest < 0 || h < _channelHandle[static_cast<size_t>(oldest)])) {
                    oldest = ch;
                }
            }
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                channel = Mix_PlayChannel(oldest, c, loops);
            }
        }
        if (channel < 0 || channel >= kEffectChannels) return 0;
        int handle = _nextHandle++;
        // Overwriting the slot is what makes the channel's former handle stale.
        _channelHandle[static_cast<size_t>(channel)] = handle;
        _lastStart[c] = SDL_GetTicks64();
        return handle;
    }

    void doStopEffect(int handle) override {
        // Unused slots hold 0, so a handle of 0 must be turned away before the search or it would
        // match them.
        if (_state != State::Open || handle <= 0) return;
        for (int ch = 0; ch < kEffectChannels; ++ch) {
            // A channel that was reused since holds another handle and is left alone.
            if (_channelHandle[static_cast<size_t>(ch)] == handle) {
                _channelHandle[static_cast<size_t>(ch)] = 0;
                if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            }
        }
    }

private:
    enum class State { Closed, Open, Failed };

    bool open() {
        if (_state == State::Closed) {
            // Set before any attempt, so each early return below leaves the state at Failed and
            // later calls give up without retrying.
            _state = State::Failed;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                log("[Audio] no audio device, sound is off", SDL_GetError());
                return false;
            }
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                log("[Audio] no audio device, sound is off", Mix_GetError());
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return false;
            }
            Mix_AllocateChannels(kEffectChannels);
            // Channel -1 means all channels that exist now, so this has to follow the allocation.
            Mix_Volume(-1, mixVolume(kEffectGain));
            Mix_VolumeMusic(mixVolume(kMusicGain));
            _state = State::Open;
        }
        return _state == State::Open;
    }

    // The voice limit of one effect: not again within the gap, nor beyond its voices.
    bool admit(Mix_Chunk* c) const {
        auto last = _lastStart.find(c);
        // A file started at 1000 ms is refused at 1039 and allowed again at 1040.
        if (last != _lastStart.end() && SDL_GetTicks64() - last->second < kEffectGapMs) {
            return false;
        }
        int voices = 0;
        for (int ch = 0; ch < kEffectChannels; ++ch) {
            // A channel still names its last chunk after it has finished, so only channels in play
            // are counted.
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) ++voices;
        }
        return voices < kVoicesPerEffect;
    }

    // Reports a missing or broken file once, however often it is asked for.
    void reportOnce(const std::string& name, const char* what, const char* detail) {
        if (!_reported.insert(name).second) return;
        if (*detail) {
            log("[Audio]", what, name, detail);
        } else {
            log("[Audio]", what, name);
        }
    }

    // Needs an open device, because loading converts the samples to its format. Failures aren't
    // cached: each new request looks for the file again, and only the log line is held back.
    Mix_Chunk* chunk(std::string_view file) {
        std::string name(file);
        auto it = _chunks.find(name);
        if (it != _chunks.end()) return it->second;
        std::string path = FileSystem::instance().fullPath(name);
        if (path.empty()) {
            reportOnce(name, "missing sound file", "");
            return nullptr;
        }
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            reportOnce(name, "cannot decode sound file", Mix_GetError());
            return nullptr;
        }
        _chunks.emplace(name, c);
        return c;
    }

    // The caller owns the returned handle and must store or free it.
    Mix_Music* loadMusic(const std::string& name) {
        std::string path = FileSystem::instance().fullPath(name);
        if (path.empty()) {
            reportOnce(name, "missing music file", "");
            return nullptr;
        }
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) reportOnce(name, "cannot decode music file", Mix_GetError());
        return m;
    }

    // Clearing the pointer makes a repeated call harmless and keeps the destructor from freeing
    // the music twice.
    void releaseMusic() {
        if (!_music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }

    State _state = State::Closed;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _preloadedMusic;
    Mix_Music* _music = nullptr;
    std::set<std::string> _reported;
    // Handle last started on each channel, 0 when none was or it was stopped by handle; an effect
    // that ends by itself leaves its handle here.
    std::array<int, kEffectChannels> _channelHandle{};
    // Keyed by chunk address, which stays valid because cached chunks are freed only in the
    // destructor.
    std::unordered_map<const Mix_Chunk*, Uint64> _lastStart;
    int _nextHandle = 1;
};

}  // namespace

std::unique_ptr<Audio> createMixerAudio() { return std::make_unique<MixerAudio>(); }

}  // namespace engine
