// The release log: one line per call, several values separated by tabs, no levels, written
// in every build. Lines go to stderr (unless switched off) and to every registered listener;
// LogCapture records them for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Writes one finished line.
void logLine(std::string_view line);

// The text a value takes in a log line: numbers without trailing zeros ("5", "1.5"),
// booleans as "true"/"false", strings as they are.
std::string logText(double v);
inline std::string logText(float v) { return logText(static_cast<double>(v)); }
inline std::string logText(bool v) { return v ? "true" : "false"; }
inline std::string logText(const char* v) { return v ? std::string(v) : std::string("nil"); }
inline std::string logText(std::string_view v) { return std::string(v); }
inline std::string logText(const std::string& v) { return v; }
template <typename T>
    requires std::is_integral_v<T>
std::string logText(T v) {
    return std::to_string(v);
}

// log(a, b, c) writes "a\tb\tc".
// Appending without a temporary where the text is there already.
inline void appendLogText(std::string& line, const char* v) { line += v ? v : "nil"; }
inline void appendLogText(std::string& line, std::string_view v) { line += v; }
inline void appendLogText(std::string& line, const std::string& v) { line += v; }
template <typename T>
void appendLogText(std::string& line, const T& v) {
    line += logText(v);
}

// The line being built: one kept per thread, so that logging in play allocates nothing once
// lines of that length have been logged.
class LogLineBuffer {
public:
    LogLineBuffer();
    ~LogLineBuffer();
    LogLineBuffer(const LogLineBuffer&) = delete;
    LogLineBuffer& operator=(const LogLineBuffer&) = delete;
    std::string& line() { return *_line; }

private:
    std::string* _line;
    std::string _own;  // when the kept line is in use or gone
};

template <typename... Args>
void log(const Args&... args) {
    LogLineBuffer buffer;
    std::string& line = buffer.line();
    bool first = true;
    ((line += (first ? "" : "\t"), appendLogText(line, args), first = false), ...);
    logLine(line);
}

using LogListener = std::function<void(std::string_view)>;
// Returns a handle for removeLogListener.
int addLogListener(LogListener listener);
void removeLogListener(int handle);
// Whether lines also go to stderr (on by default).
void setLogToStderr(bool on);

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // Whether some line contains the text.
    bool contains(std::string_view text) const;
    // How many lines contain the text.
    int count(std::string_view text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    int _handle;
};

}  // namespace engine
