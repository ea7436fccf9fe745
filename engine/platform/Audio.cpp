// The silent and recording audio back ends and the process-wide audio slot.
#include "engine/platform/Audio.h"

namespace engine {
namespace {

// Keeps the process-wide audio back end and supplies a silent and a recording one. audio() hands
// out whatever the slot holds, at first the silent back end, and setAudio() replaces it, turning
// null into silence so that the slot is never empty. The recording back end appends each call to
// one list, which count() and files() search, and keeps a small model of the music state beside
// it.
class NullAudio final : public Audio {
protected:
    void doPreloadEffect(std::string_view) override {}
    void doPreloadMusic(std::string_view) override {}
    void doPlayMusic(std::string_view, bool) override {}
    void doPauseMusic() override {}
    void doResumeMusic() override {}
    void doStopMusic() override {}
    bool doIsMusicPlaying() const override { return false; }
    int doPlayEffect(std::string_view, bool) override { return 0; }
    void doStopEffect(int) override {}
};

std::unique_ptr<Audio>& slot() {
    static std::unique_ptr<Audio> current = createNullAudio();
    return current;
}

}  // namespace

std::unique_ptr<Audio> createNullAudio() { return std::make_unique<NullAudio>(); }

std::unique_ptr<Audio> createDefaultAudio(bool headless) {
    return headless ? createNullAudio() : createMixerAudio();
}

Audio& audio() { return *slot(); }

std::unique_ptr<Audio> setAudio(std::unique_ptr<Audio> backend) {
    if (!backend) backend = createNullAudio();
    // The old back end leaves through the return value, so a caller that ignores the result
    // destroys it at once.
    std::swap(slot(), backend);
    return backend;
}

const char* toString(RecordingAudio::Op op) {
    using Op = RecordingAudio::Op;
    switch (op) {
        case Op::PreloadEffect:
            return "preloadEffect";
        case Op::PreloadMusic:
            return "preloadMusic";
        case Op::PlayMusic:
            return "playMusic";
        case Op::PauseMusic:
            return "pauseMusic";
        case Op::ResumeMusic:
            return "resumeMusic";
        case Op::StopMusic:
            return "stopMusic";
        case Op::PlayEffect:
            return "playEffect";
        case Op::StopEffect:
            return "stopEffect";
    }
    return "?";
}

int RecordingAudio::count(Op op, std::string_view file) const {
    int n = 0;
    for (const Call& c : _calls) {
        // An empty file matches every call of the kind, whichever file it named.
        if (c.op == op && (file.empty() || c.file == file)) ++n;
    }
    return n;
}

std::vector<std::string> RecordingAudio::files(Op op) const {
    std::vector<std::string> out;
    for (const Call& c : _calls) {
        // Repeats are kept: playing a, b and a again lists three files. Kinds that carry no file
        // contribute empty strings.
        if (c.op == op) out.push_back(c.file);
    }
    return out;
}

void RecordingAudio::doPreloadEffect(std::string_view file) {
    _calls.push_back({Op::PreloadEffect, std::string(file)});
}

void RecordingAudio::doPreloadMusic(std::string_view file) {
    _calls.push_back({Op::PreloadMusic, std::string(file)});
}

void RecordingAudio::doPlayMusic(std::string_view file, bool loop) {
    _calls.push_back({Op::PlayMusic, std::string(file), loop});
    // New music overwrites the old name directly, with no StopMusic entry in the list. The file is
    // not looked for, so a missing one counts as playing too.
    _music = file;
    _playing = true;
}

void RecordingAudio::doPauseMusic() {
    _calls.push_back({Op::PauseMusic, {}});
    // The name is kept, which is what lets doResumeMusic() set the music playing again.
    _playing = false;
}

void RecordingAudio::doResumeMusic() {
    _calls.push_back({Op::ResumeMusic, {}});
    // Resuming after a stop, or before any music was started, leaves the state as not playing
    // because the name is empty.
    _playing = !_music.empty();
}

void RecordingAudio::doStopMusic() {
    _calls.push_back({Op::StopMusic, {}});
    _music.clear();
    _playing = false;
}

int RecordingAudio::doPlayEffect(std::string_view file, bool loop) {
    // Handles count up from 1, so 0 stays free to mean that nothing plays. clear() empties the
    // list but does not restart the numbers: after handles 1 and 2 the next is still 3.
    int handle = _nextHandle++;
    _calls.push_back({Op::PlayEffect, std::string(file), loop, handle});
    return handle;
}

void RecordingAudio::doStopEffect(int handle) {
    // The handle is recorded as given, even if no effect ever had it. The false only fills the
    // loop field that comes before it.
    _calls.push_back({Op::StopEffect, {}, false, handle});
}

}  // namespace engine
