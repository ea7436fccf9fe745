// The global error handler and stack traces (glibc backtrace, demangled).
#include "engine/core/ErrorBoundary.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Reports errors with the trace they carry, or one taken on the spot, to a single handler slot,
// and falls back to the log when the slot is empty. The slot is a function-local static, so it is
// already built when another file's static initialiser uses it.
ErrorHandler& handlerSlot() {
    static ErrorHandler handler;
    return handler;
}

// "binary(_ZN6engine4NodeD2Ev+0x12) [0x...]" -> "binary(engine::Node::~Node()+0x12) [0x...]"
std::string demangleFrame(const char* frame) {
    std::string s(frame);
    auto open = s.find('(');
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    // With nothing between '(' and '+', as in "app(+0x12)", there is no name to demangle.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && readable) {
        s = s.substr(0, open + 1) + readable + s.substr(plus);
    }
    // __cxa_demangle allocates its result with malloc; freeing the null of a failed call is
    // harmless.
    std::free(readable);
    return s;
}

}  // namespace

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

std::string stackTrace(int skip) {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    // Frame 0 is this function.
    for (int i = 1 + (skip > 0 ? skip : 0); i < n; ++i) {
        out += symbols ? demangleFrame(symbols[i]) : std::string("?");
        out += '\n';
    }
    std::free(symbols);
    return out;
}

void reportError(std::string_view message, std::string trace) {
    // Skips this function's own frame as well, so the trace starts at the caller.
    if (trace.empty()) trace = stackTrace(1);
    std::string text(message);
    ErrorHandler& handler = handlerSlot();
    if (!handler) {
        log("[error]", text);
        logLine(trace);
        return;
    }
    // protect() calls this from its catch clauses and is noexcept, so an exception leaving here
    // would terminate the program.
    try {
        handler(text, trace);
    } catch (const std::exception& e) {
        log("[error]", "error handler failed", e.what());
    } catch (...) {
        log("[error]", "error handler failed");
    }
}

void raiseError(const std::string& message) { throw EngineError(message, stackTrace(1)); }

}  // namespace engine
