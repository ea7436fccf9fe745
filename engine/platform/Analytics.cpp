// The analytics front (log line per call, the empty-key rule) and its silent back end.
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Logs the game's analytics calls and passes them to one replaceable back end. The public methods
// turn their arguments into a Record for the virtual send(), so a back end implements only that.
// The started flag belongs to each back-end object, so a newly installed one ignores events until
// its own start() gets a key. The process-wide slot begins with the silent back end and is never
// left null by setAnalytics().
class NullAnalytics final : public Analytics {
protected:
    void send(const Record&) override {}
};

std::unique_ptr<Analytics>& slot() {
    static std::unique_ptr<Analytics> current = createNullAnalytics();
    return current;
}

}  // namespace

const char* toString(Analytics::Kind kind) {
    switch (kind) {
        case Analytics::Kind::Start:
            return "start";
        case Analytics::Kind::Event:
            return "event";
        case Analytics::Kind::LevelStart:
            return "levelStart";
        case Analytics::Kind::LevelFinish:
            return "levelFinish";
        case Analytics::Kind::LevelFail:
            return "levelFail";
        case Analytics::Kind::CurrencyGranted:
            return "currencyGranted";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

void Analytics::start(std::string_view key, std::string_view channel) {
    if (key.empty()) {
        log("[Analytics] the key must not be empty");
        return;
    }
    // The key is an account identifier; only the channel goes to the log.
    log("[Analytics] start", channel);
    _started = true;
    send({Kind::Start, std::string(key), std::string(channel)});
}

void Analytics::event(std::string_view name, std::string_view label) {
    if (!_started) return;
    // An empty label is left out of the log line but still travels in the record as an empty
    // string.
    if (label.empty()) {
        log("[Analytics] event", name);
    } else {
        log("[Analytics] event", name, label);
    }
    send({Kind::Event, std::string(name), std::string(label)});
}

void Analytics::levelStart(std::string_view level) {
    if (!_started) return;
    log("[Analytics] levelStart", level);
    send({Kind::LevelStart, std::string(level), {}});
}

void Analytics::levelFinish(std::string_view level) {
    if (!_started) return;
    log("[Analytics] levelFinish", level);
    send({Kind::LevelFinish, std::string(level), {}});
}

void Analytics::levelFail(std::string_view level) {
    if (!_started) return;
    log("[Analytics] levelFail", level);
    send({Kind::LevelFail, std::string(level), {}});
}

void Analytics::currencyGranted(double amount, int source) {
    if (!_started) return;
    log("[Analytics] currencyGranted", amount, source);
    // Name and label stay empty here, so counting this kind with a name given finds nothing.
    send({Kind::CurrencyGranted, {}, {}, amount, source});
}

int RecordingAnalytics::count(Kind kind, std::string_view name) const {
    int n = 0;
    for (const Record& r : _records) {
        // An empty name matches any record of the kind. After failures of levels "1", "2" and "1",
        // counting LevelFail gives 3, and with name "1" it gives 2.
        if (r.kind == kind && (name.empty() || r.name == name)) ++n;
    }
    return n;
}

std::unique_ptr<Analytics> createNullAnalytics() { return std::make_unique<NullAnalytics>(); }

Analytics& analytics() { return *slot(); }

std::unique_ptr<Analytics> setAnalytics(std::unique_ptr<Analytics> backend) {
    if (!backend) backend = createNullAnalytics();
    // After the swap the parameter owns the previous back end, and returning it passes that
    // ownership on. A reference taken earlier from analytics() still names the old object and
    // lasts only as long as the caller keeps it.
    std::swap(slot(), backend);
    return backend;
}

}  // namespace engine
