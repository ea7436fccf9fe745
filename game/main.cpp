// The game's executable: the start-up in its order, then the main loop, windowed or headless.
//
// Options (read by the engine's application): --headless, --seconds S, --screenshot FILE;
// SHOOTER_DATA_DIR names the folder of the save file, SHOOTER_RES puts another resource root
// first (see Game::fileSystemSetup).
#include "Game.h"
#include "engine/app/Application.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

int main(int argc, char** argv) {
    engine::setErrorHandler(G_TRACKBACK);

    engine::FileSystem::instance().setUp(Game::fileSystemSetup());
    engine::Application app(Game::appOptions(argc, argv));
    if (!app.init()) return 1;
    Game::startAnalytics();

    Game game;
    // An error here has been logged by the handler; the loop still runs, on an empty screen,
    // and a save already requested still happens.
    engine::protect([&] { game.init(); });

    app.setBackgroundHandler([&] { game.flushSave(); });
    int code = app.run();
    game.flushSave();
    return code;
}
