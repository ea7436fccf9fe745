// The analytics service the game reports to: start, custom events, level start/finish/failure
// and virtual currency granted with a source.
//
// start() with an empty key does nothing but log that the key must not be empty; with a key it
// logs one line and starts the service. Until then every other call does nothing; once started,
// each writes one log line and reaches the back end. Back ends: a silent one (no service is
// linked into this build) and a recording one that tests read (a test starts it first, as the
// Android start-up would). The game relies on no answer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;

    // A second start with a key passes the new key and channel on again.
    void start(std::string_view key, std::string_view channel);
    bool started() const { return _started; }
    // A custom event with an optional label ("" for none).
    void event(std::string_view name, std::string_view label = {});
    void levelStart(std::string_view level);
    void levelFinish(std::string_view level);
    void levelFail(std::string_view level);
    // Virtual currency granted: the amount and the game's source code.
    void currencyGranted(double amount, int source);

    enum class Kind { Start, Event, LevelStart, LevelFinish, LevelFail, CurrencyGranted };
    struct Record {
        Kind kind;
        std::string name;   // key for Start, event name, level
        std::string label;  // channel for Start, event label
        double amount = 0;
        int source = 0;
        bool operator==(const Record&) const = default;
    };

protected:
    // What the service receives; start is passed on only with a key.
    virtual void send(const Record& record) = 0;

private:
    bool _started = false;
};

const char* toString(Analytics::Kind kind);

// No service: the calls only log.
std::unique_ptr<Analytics> createNullAnalytics();

// Records every call that reaches the service, in order.
class RecordingAnalytics : public Analytics {
public:
    const std::vector<Record>& records() const { return _records; }
    void clear() { _records.clear(); }
    int count(Kind kind, std::string_view name = {}) const;

protected:
    void send(const Record& record) override { _records.push_back(record); }

private:
    std::vector<Record> _records;
};

// The analytics the game reports to: silent until one is set.
Analytics& analytics();
// Installs a back end and hands back the previous one.
std::unique_ptr<Analytics> setAnalytics(std::unique_ptr<Analytics> backend);

}  // namespace engine
