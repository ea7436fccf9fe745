// Release log sinks.
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, LogListener> listeners;
    int next = 1;
    bool toStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

constexpr int kKeptLineDepth = 4;
// Set when the thread's kept lines are destroyed: a destructor that runs after them at thread
// (or program) exit may still log, into a line of its own.
thread_local bool t_linesGone = false;
struct KeptLines {
    std::string lines[kKeptLineDepth];
    ~KeptLines() { t_linesGone = true; }
};
thread_local KeptLines t_kept;
thread_local int t_lineDepth = 0;

std::string* keptLine(int depth) {
    if (t_linesGone || depth >= kKeptLineDepth) return nullptr;
    return &t_kept.lines[depth];
}

}  // namespace

LogLineBuffer::LogLineBuffer() : _line(keptLine(t_lineDepth)) {
    if (!_line) _line = &_own;
    ++t_lineDepth;
    _line->clear();
}

LogLineBuffer::~LogLineBuffer() { --t_lineDepth; }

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
        auto it = s.listeners.find(h);
        if (it != s.listeners.end()) {
            LogListener l = it->second;
            l(line);
        }
    }
}

std::string logText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[40];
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
