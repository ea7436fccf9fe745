// The frame scheduler: per-frame callbacks and global timers, driven once per frame with the
// scaled frame time, plus the one global time scale.
//
// Contract:
// - Every registration returns a unique handle; handles are never reused (0 is "none").
// - cancel(handle) is idempotent, accepts stale or unknown handles, and is safe from inside
//   any callback, including the cancelled one. A cancelled entry never runs again, not even
//   later in the same tick.
// - An entry registered during a tick first runs in the next tick.
// - Within a tick, entries run in registration order (per-frame callbacks and timers share one
//   order). Each callback runs inside the error boundary.
// - Timers keep their remainder, so they do not drift with the frame length. When one tick
//   spans several periods a repeating timer fires once per elapsed period (catch-up). Times
//   within a microsecond of a period count as reaching it, so a 1/60 s period fires exactly
//   once per 1/60 s frame.
// - The time scale multiplies the real frame time before the scheduler, the actions and the
//   animation phase consume it (Application applies it); it never slows input, audio or the
//   wall clock.
// - An owner (optional, usually the node whose code the callback runs) is held alive while its
//   callback runs, so a node released inside its own timer is destroyed only afterwards; once
//   the owner is gone the entry is cancelled instead of calling into it.
// - Global timers belong to the scheduler: they outlive nodes and scenes and end only when
//   cancelled (or, one-shot, when fired).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

using SchedulerHandle = uint64_t;

class Scheduler {
public:
    using FrameCallback = std::function<void(float dt)>;
    using TimerCallback = std::function<void()>;

    // Called every tick with the scaled frame time.
    SchedulerHandle scheduleUpdate(FrameCallback fn, Ref* owner = nullptr);
    // Fires once, `delay` seconds of scaled time from the next tick on.
    SchedulerHandle scheduleOnce(TimerCallback fn, double delay, Ref* owner = nullptr);
    // Fires every `interval` seconds of scaled time; the first firing one interval after the
    // next tick starts. An interval <= 0 fires once per tick.
    SchedulerHandle scheduleRepeating(TimerCallback fn, double interval, Ref* owner = nullptr);

    void cancel(SchedulerHandle handle);
    bool isScheduled(SchedulerHandle handle) const;
    // Cancels everything (application reset).
    void cancelAll();
    // Live entries.
    size_t size() const;

    void setTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float timeScale() const { return _timeScale; }

    // Runs one tick with the already scaled frame time.
    void tick(double dt);

private:
    struct Entry {
        SchedulerHandle handle = 0;
        FrameCallback frame;  // set for per-frame callbacks
        TimerCallback timer;  // set for timers
        double interval = 0;
        double elapsed = 0;
        bool repeat = false;
        bool dead = false;
        bool owned = false;
        WeakPtr<Ref> owner;
    };
    SchedulerHandle add(Entry e, Ref* owner);
    Entry* find(SchedulerHandle handle);
    const Entry* find(SchedulerHandle handle) const;
    void compact();

    std::vector<Entry> _entries;  // registration order
    std::vector<Entry> _added;    // registered during the current tick
    SchedulerHandle _nextHandle = 1;
    bool _ticking = false;
    bool _needsCompact = false;
    float _timeScale = 1.0f;
};

}  // namespace engine
