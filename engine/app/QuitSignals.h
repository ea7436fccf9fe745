// The quit signals, SIGTERM and SIGINT (Ctrl-C): while a QuitSignals lives, each only records
// that it came, so that the program ends the way it ends when its window closes.
//
// Contract:
// - The first QuitSignals installs the handlers, unblocks the two signals (a parent may have
//   started the process with them blocked) and forgets an earlier signal; those made while
//   it lives share its handlers. When the last one goes, the previous handlers and signal mask
//   come back.
// - received() and signal() tell whether, and which, quit signal came since then.
// - A program makes one before its start-up, so that a signal in the first moments ends the
//   run like any other; Application::run() makes one for its loop in any case.
// - Main thread only.
#pragma once

namespace engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool received() { return signal() != 0; }
    // The last quit signal received, 0 when none.
    static int signal();
};

}  // namespace engine
