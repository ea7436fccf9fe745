// The executable's options.
#include "CommandLine.h"

#include <cstdlib>

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine c;
    // The lambda changes c through the reference and returns a copy, so options read before the
    // error stay in the result.
    auto bad = [&c](std::string why) {
        c.action = Action::Bad;
        c.error = std::move(why);
        return c;
    };
    for (int i = 1; i < argc; ++i) {
        // A null entry reads as an empty string and ends as an unknown argument.
        std::string_view arg = argv[i] ? argv[i] : "";
        // The next argument counts as a value whatever it looks like: "--screenshot --headless"
        // names a file "--headless".
        const bool hasValue = i + 1 < argc && argv[i + 1];
        if (arg == "--help" || arg == "-h") {
            // Help ends the parse, so later arguments go unread, but a bad argument before it has
            // already won.
            c.action = Action::Help;
            return c;
        }
        if (arg == "--headless") {
            c.options.headless = true;
        } else if (arg == "--seconds") {
            if (!hasValue) return bad("--seconds needs a number of seconds");
            const char* text = argv[++i];
            char* end = nullptr;
            double v = std::strtod(text, &end);
            // Three ways to fail: no number at all, text after it as in "5s", or a value out of
            // range. The negated range test also turns down NaN.
            if (end == text || *end != '\0' || !(v >= 0 && v < 1e7))
                return bad("--seconds needs a number from 0 up, not '" + std::string(text) + "'");
            c.options.seconds = v;
        } else if (arg == "--screenshot") {
            // An empty file name is treated like a missing one.
            if (!hasValue || !*argv[i + 1]) return bad("--screenshot needs a file name");
            c.options.screenshot = argv[++i];
        } else {
            return bad("unknown argument '" + std::string(arg) + "'");
        }
    }
    return c;
}

std::string CommandLine::usage(std::string_view program) {
    // An empty program name falls back to "shooter".
    std::string p(program.empty() ? "shooter" : program);
    return "Usage: " + p +
           " [--headless] [--seconds S] [--screenshot FILE]\n"
           "\n"
           "  --headless         run without a window at a fixed 1/60 s step (5 s of game\n"
           "                     time unless --seconds says otherwise)\n"
           "  --seconds S        end after S seconds of game time\n"
           "  --screenshot FILE  write the last frame to FILE as a PNG when the run ends\n"
           "  -h, --help         print this help and exit\n"
           "\n"
           "Environment:\n"
           "  SHOOTER_DATA_DIR   the folder of the save file\n"
           "  SHOOTER_RES        a resource folder searched before the packaged ones\n";
}
