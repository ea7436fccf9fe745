// The error boundary: every dispatch from the main loop into game code (frame callbacks,
// timers, actions, hooks, touches, keys, completions) runs inside protect(), so an error in
// one callback reaches the global error handler and the loop goes on with the next one.
//
// Contract: the handler receives the error text and a stack trace (taken where the boundary
// caught the error, or where raiseError() was called). With no handler set, the error is
// logged as "[error]\t<text>" followed by the trace. An error inside the handler itself is
// logged and swallowed. Nothing here ever throws.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

using ErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;

// Replaces the global handler; an empty function restores the default (log the error).
void setErrorHandler(ErrorHandler handler);

// The current stack as text, one frame per line, innermost first (skipping `skip` frames).
std::string stackTrace(int skip = 0);

// Hands an error to the handler with the given trace (the current stack when empty).
void reportError(std::string_view message, std::string trace = {});

// An error that carries the stack where it was raised.
class EngineError : public std::runtime_error {
public:
    EngineError(const std::string& message, std::string trace)
        : std::runtime_error(message), _trace(std::move(trace)) {}
    const std::string& trace() const { return _trace; }

private:
    std::string _trace;
};

// Throws an EngineError with the current stack; the nearest boundary reports it.
[[noreturn]] void raiseError(const std::string& message);

// Runs fn; an error escaping it goes to the handler. Returns whether fn ended normally.
template <typename F>
bool protect(F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const EngineError& e) {
        reportError(e.what(), e.trace());
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("unknown error");
    }
    return false;
}

}  // namespace engine
