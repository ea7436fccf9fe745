// Frame pacing for presents that do not wait for the display.
#include "engine/app/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {
namespace {
double periodOf(double refreshHz) {
    return 1.0 / (refreshHz > 0 ? refreshHz : FramePacer::kDefaultRefresh);
}
}  // namespace

FramePacer::FramePacer(double refreshHz, Clock clock)
    : _clock(std::move(clock)), _period(periodOf(refreshHz)) {}

void FramePacer::setRefresh(double refreshHz) { _period = periodOf(refreshHz); }

void FramePacer::startPacing() {
    if (_pacing) return;
    _pacing = true;
    _deadline = _clock.now();
}

void FramePacer::framePresented() {
    const double now = _clock.now();
    if (!_pacing) {
        judge(now);
        return;
    }
    _deadline += _period;
    if (now >= _deadline) {
        // Late: this frame took the whole period or more. Later deadlines count from now, so
        // a slow frame is not followed by a burst of unpaced ones.
        if (now - _deadline > _period) _deadline = now;
        return;
    }
    _clock.sleepFor(_deadline - now);
}

void FramePacer::judge(double now) {
    if (!_started) {
        _started = true;
        _last = now;
        return;
    }
    _intervals[size_t(_count++)] = now - _last;
    _last = now;
    if (_count < kJudgedFrames) return;
    _count = 0;
    // The median ignores the few presents a driver lets through at once while its queue of
    // frames fills, and the odd long frame (a scene being built).
    auto mid = _intervals.begin() + kJudgedFrames / 2;
    std::nth_element(_intervals.begin(), mid, _intervals.end());
    if (*mid < kWaitingShare * _period) startPacing();
}

double monotonicSeconds() {
    static const double freq = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / freq;
}

void preciseSleep(double seconds) {
    // How late the system's sleep has lately woken; the last stretch of that length (2 ms at
    // most, where sleeps are coarse) is spent yielding, so that the frame starts on time
    // without spinning through the whole wait. A sleep that still wakes late only shortens the
    // next one: the pacer keeps its deadlines.
    static double lateness = 0.0005;
    const double end = monotonicSeconds() + seconds;
    const double coarse = seconds - lateness;
    if (coarse > 0) {
        const double before = monotonicSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(coarse));
        const double late = monotonicSeconds() - before - coarse;
        lateness = std::clamp(0.9 * lateness + 0.1 * late, 0.0, 0.002);
    }
    while (monotonicSeconds() < end) std::this_thread::yield();
}

}  // namespace engine
