// Release log sinks.
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace engine {
namespace {

// Sends each line to stderr first, then to the listeners in the order they were added, since the
// map is sorted by handle and handles count up. One function-local static holds the listeners and
// the stderr switch, and LogCapture is simply a listener that stores copies.
struct LogState {
    std::map<int, LogListener> listeners;
    int next = 1;
    bool toStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

// The thread's kept line. A line logged while it is being written (a listener that logs) or
// after it is destroyed (a destructor that runs after it at thread or program exit) is built in
// a line of its own; the flags are plain so that they can still be read then.
thread_local bool t_keptBusy = false;
thread_local bool t_keptGone = false;
struct KeptLine {
    std::string text;
    ~KeptLine() { t_keptGone = true; }
};
thread_local KeptLine t_kept;

}  // namespace

LogLineBuffer::LogLineBuffer() : _line(&_own) {
    if (t_keptBusy || t_keptGone) return;
    t_keptBusy = true;
    _line = &t_kept.text;
    _line->clear();
}

LogLineBuffer::~LogLineBuffer() {
    if (_line != &_own) t_keptBusy = false;
}

void logLine(std::string_view line) {
    LogState& s = state();
    if (s.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.listeners.empty()) return;
    // A listener may add or remove listeners; walk a copy of the handles.
    std::vector<int> handles;
    handles.reserve(s.listeners.size());
    for (auto& [h, l] : s.listeners) handles.push_back(h);
    for (int h : handles) {
        // Looked up again because an earlier listener may have removed this one.
        auto it = s.listeners.find(h);
        if (it != s.listeners.end()) {
            // A copy keeps the function alive if the listener removes itself while running.
            LogListener l = it->second;
            l(line);
        }
    }
}

std::string logText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Whole values print in full here; "%.14g" would turn 100000000000000 into "1e+14".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[40];
    // Fourteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

int addLogListener(LogListener listener) {
    LogState& s = state();
    int h = s.next++;
    s.listeners.emplace(h, std::move(listener));
    return h;
}

void removeLogListener(int handle) { state().listeners.erase(handle); }

void setLogToStderr(bool on) { state().toStderr = on; }

LogCapture::LogCapture() {
    // The listener captures `this`, so the destructor must unregister it.
    _handle = addLogListener([this](std::string_view l) { _lines.emplace_back(l); });
}

LogCapture::~LogCapture() { removeLogListener(_handle); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : _lines) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
