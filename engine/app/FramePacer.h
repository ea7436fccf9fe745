// Paces a windowed main loop to the display's refresh when presenting a frame does not wait
// for the display (no vsync, vsync refused by the driver, a software renderer, a minimised
// window on some systems).
//
// Contract: framePresented() is called once a frame, right after its present. While the pacer
// is not pacing it only watches: over each run of kJudgedFrames frames it takes the median
// time from one present's end to the next; when that is below kWaitingShare of the refresh
// period, presents evidently do not wait, and from then on it paces (it never stops: a
// display whose presents came back at once does not start waiting later). Pacing sleeps until
// one refresh period after the previous frame's deadline, so the average rate is the refresh
// even when a sleep wakes late; a frame later than a whole period starts the deadlines
// afresh instead of hurrying to catch up. A refresh of 0 or less (unknown) counts as 60 Hz.
//
// The clock and the sleep are injected so that the decision can be tested without waiting.
#pragma once

#include <array>
#include <functional>

namespace engine {

class FramePacer {
public:
    struct Clock {
        std::function<double()> now;           // seconds, monotonic
        std::function<void(double)> sleepFor;  // seconds, > 0
    };
    static constexpr int kJudgedFrames = 30;
    static constexpr double kWaitingShare = 0.9;
    static constexpr double kDefaultRefresh = 60;

    FramePacer(double refreshHz, Clock clock);

    // The display's refresh rate changed (the window moved to another display).
    void setRefresh(double refreshHz);
    double period() const { return _period; }
    // Paces from now on, without watching first (nothing presents, so nothing waits).
    void startPacing();
    bool pacing() const { return _pacing; }

    void framePresented();

private:
    void judge(double now);

    Clock _clock;
    double _period;
    bool _pacing = false;
    bool _started = false;
    double _last = 0;      // the previous present's end (watching)
    double _deadline = 0;  // the previous frame's deadline (pacing)
    std::array<double, kJudgedFrames> _intervals{};
    int _count = 0;
};

// Sleeps `seconds` closely: most of it in the system's sleep, the last fraction of a
// millisecond (as much as sleeps have lately woken late) yielding the processor.
void preciseSleep(double seconds);
// Seconds on the performance counter.
double monotonicSeconds();

}  // namespace engine
