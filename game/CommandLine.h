// The executable's command line: the options of a run, --help, and what is wrong with a bad
// one. Desktop convention: --help prints the usage and ends the process with 0; an unknown
// option, a missing value or a malformed one prints the usage and ends it with 2.
#pragma once

#include <string>
#include <string_view>

#include "engine/app/Application.h"

struct CommandLine {
    enum class Action { Run, Help, Bad };
    static constexpr int kBadUsageExit = 2;

    Action action = Action::Run;
    engine::AppOptions options;
    std::string error;  // what is wrong, when Bad

    // Reads --headless, --seconds S (0 <= S < 10^7), --screenshot FILE and --help (or -h).
    static CommandLine parse(int argc, const char* const* argv);
    // The options and the environment variables, for `program`.
    static std::string usage(std::string_view program);
};
