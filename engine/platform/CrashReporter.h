// The optional crash reporter: a hook that takes an error text and its stack trace.
//
// Absent unless the application sets one. The error boundary hands uncaught errors to
// reportCrash(), which calls the hook when one is present and otherwise does nothing. Main
// thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

using CrashReporter = std::function<void(const std::string& error, const std::string& trace)>;

// Sets the hook; an empty function removes it.
void setCrashReporter(CrashReporter reporter);
bool hasCrashReporter();
// Calls the hook when present; returns whether it did.
bool reportCrash(const std::string& error, const std::string& trace);

}  // namespace engine
