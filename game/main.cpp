// The game's executable: the start-up in its order, then the main loop, windowed or headless.
//
// Options (CommandLine): --headless, --seconds S, --screenshot FILE, --help; SHOOTER_DATA_DIR
// names the folder of the save file, SHOOTER_RES puts another resource root first (see
// Game::fileSystemSetup).
#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Game.h"
#include "engine/app/Application.h"
#include "engine/app/QuitSignals.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

int main(int argc, char** argv) {
    // From the first moment a quit signal only asks the run to end, as it does in the loop:
    // the start-up goes on, no frame runs, and the pending save is written.
    engine::QuitSignals quitSignals;
    engine::setErrorHandler(G_TRACKBACK);

    const std::string program =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "";
    CommandLine line = CommandLine::parse(argc, argv);
    if (line.action == CommandLine::Action::Help) {
        std::fputs(CommandLine::usage(program).c_str(), stdout);
        return 0;
    }
    if (line.action == CommandLine::Action::Bad) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), line.error.c_str(),
                     CommandLine::usage(program).c_str());
        return CommandLine::kBadUsageExit;
    }
    engine::FileSystem::instance().setUp(Game::fileSystemSetup());
    engine::Application app(Game::appOptions(line.options));
    if (!app.init()) return 1;
    Game::startAnalytics();

    Game game;
    // An error here has been logged by the handler; the loop still runs, on an empty screen,
    // and a save already requested still happens.
    engine::protect([&] { game.init(); });

    app.setBackgroundHandler([&] { game.flushSave(false); });
    // The pending save is written once, by ~Game, before the application closes.
    return app.run();
}
