// Entries live in a vector in registration order; cancelled ones are marked dead and swept
// when no tick is running, so callbacks may cancel or register anything at any time.
#include "engine/sched/Scheduler.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"

namespace engine {
namespace {
// Frame times and periods within this of each other count as equal.
constexpr double kTolerance = 1e-6;
}  // namespace

SchedulerHandle Scheduler::add(Entry e, Ref* owner) {
    e.handle = _nextHandle++;
    if (owner) {
        e.owned = true;
        e.owner = owner;
    }
    SchedulerHandle h = e.handle;
    if (_ticking) {
        _added.push_back(std::move(e));
    } else {
        _entries.push_back(std::move(e));
    }
    return h;
}

SchedulerHandle Scheduler::scheduleUpdate(FrameCallback fn, Ref* owner) {
    Entry e;
    e.frame = std::move(fn);
    return add(std::move(e), owner);
}

SchedulerHandle Scheduler::scheduleOnce(TimerCallback fn, double delay, Ref* owner) {
    Entry e;
    e.timer = std::move(fn);
    e.interval = delay;
    return add(std::move(e), owner);
}

SchedulerHandle Scheduler::scheduleRepeating(TimerCallback fn, double interval, Ref* owner) {
    Entry e;
    e.timer = std::move(fn);
    e.interval = interval;
    e.repeat = true;
    return add(std::move(e), owner);
}

Scheduler::Entry* Scheduler::find(SchedulerHandle handle) {
    if (handle == 0) return nullptr;
    // Handles grow with registration order, so a binary search finds them.
    auto byHandle = [](const Entry& e, SchedulerHandle h) { return e.handle < h; };
    auto it = std::lower_bound(_entries.begin(), _entries.end(), handle, byHandle);
    if (it != _entries.end() && it->handle == handle) return it->dead ? nullptr : &*it;
    auto jt = std::lower_bound(_added.begin(), _added.end(), handle, byHandle);
    if (jt != _added.end() && jt->handle == handle) return jt->dead ? nullptr : &*jt;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(SchedulerHandle handle) const {
    return const_cast<Scheduler*>(this)->find(handle);
}

void Scheduler::cancel(SchedulerHandle handle) {
    Entry* e = find(handle);
    if (!e) return;
    e->dead = true;
    _needsCompact = true;
    if (!_ticking) compact();
}

bool Scheduler::isScheduled(SchedulerHandle handle) const { return find(handle) != nullptr; }

void Scheduler::cancelAll() {
    for (auto& e : _entries) e.dead = true;
    for (auto& e : _added) e.dead = true;
    _needsCompact = true;
    if (!_ticking) compact();
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (auto& e : _entries) n += e.dead ? 0 : 1;
    for (auto& e : _added) n += e.dead ? 0 : 1;
    return n;
}

void Scheduler::compact() {
    if (_needsCompact) {
        std::erase_if(_entries, [](const Entry& e) { return e.dead; });
        _needsCompact = false;
    }
    if (!_added.empty()) {
        for (auto& e : _added) {
            if (!e.dead) _entries.push_back(std::move(e));
        }
        _added.clear();
    }
}

void Scheduler::tick(double dt) {
    if (_ticking) return;  // a callback that ticks the scheduler again gets nothing
    _ticking = true;
    // Entries registered now go to _added, so indices into _entries stay valid; a callback
    // is copied out before it runs because it may cancel (and thereby free) itself.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead) continue;
        RefPtr<Ref> hold;
        if (_entries[i].owned) {
            hold = _entries[i].owner.lock();
            if (!hold) {
                _entries[i].dead = true;
                _needsCompact = true;
                continue;
            }
        }
        if (_entries[i].frame) {
            FrameCallback fn = _entries[i].frame;
            protect([&] { fn(static_cast<float>(dt)); });
            continue;
        }
        Entry& e = _entries[i];
        e.elapsed += dt;
        if (!e.repeat) {
            if (e.elapsed + kTolerance >= e.interval) {
                e.dead = true;
                _needsCompact = true;
                TimerCallback fn = std::move(e.timer);
                protect([&] { fn(); });
            }
            continue;
        }
        if (e.interval <= 0) {
            e.elapsed = 0;
            TimerCallback fn = e.timer;
            protect([&] { fn(); });
            continue;
        }
        // Catch-up: once per elapsed period, re-checking after each firing for a cancel.
        while (!_entries[i].dead && _entries[i].elapsed + kTolerance >= _entries[i].interval) {
            Entry& r = _entries[i];
            r.elapsed -= r.interval;
            // A remainder within the tolerance is rounding, not time: dropping it keeps a
            // period equal to the frame time at one firing per frame for ever.
            if (r.elapsed < kTolerance && r.elapsed > -kTolerance) r.elapsed = 0;
            TimerCallback fn = r.timer;
            protect([&] { fn(); });
        }
    }
    _ticking = false;
    compact();
}

}  // namespace engine
