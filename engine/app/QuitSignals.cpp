// Quit signal handlers that only set a flag.
#include "engine/app/QuitSignals.h"

#include <csignal>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace engine {
namespace {

// Turns SIGTERM and SIGINT into a flag that the main loop polls, counting nested objects so that
// only the outermost installs and restores. The flag has a type that a signal handler may write.
volatile std::sig_atomic_t g_quitSignal = 0;

extern "C" void onQuitSignal(int signal) { g_quitSignal = signal; }

int g_depth = 0;
#ifdef _WIN32
void (*g_term)(int) = nullptr;
void (*g_int)(int) = nullptr;
#else
struct sigaction g_term {};
struct sigaction g_int {};
sigset_t g_mask{};
#endif

}  // namespace

QuitSignals::QuitSignals() {
    // A nested object leaves the flag alone, so a signal caught during start-up is still seen by
    // run().
    if (g_depth++ > 0) return;
    g_quitSignal = 0;
#ifdef _WIN32
    g_term = std::signal(SIGTERM, onQuitSignal);
    g_int = std::signal(SIGINT, onQuitSignal);
#else
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_term);
    sigaction(SIGINT, &action, &g_int);
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGTERM);
    sigaddset(&both, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &both, &g_mask);
#endif
}

QuitSignals::~QuitSignals() {
    if (--g_depth > 0) return;
#ifdef _WIN32
    std::signal(SIGTERM, g_term);
    std::signal(SIGINT, g_int);
#else
    // The mask returns first: if the signals were blocked before, one arriving now waits for the
    // old handlers.
    pthread_sigmask(SIG_SETMASK, &g_mask, nullptr);
    sigaction(SIGTERM, &g_term, nullptr);
    sigaction(SIGINT, &g_int, nullptr);
#endif
}

int QuitSignals::signal() { return g_quitSignal; }

}  // namespace engine
