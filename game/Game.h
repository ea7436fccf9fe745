// The game's start-up: the global error handler, the initialisation of the singletons and the
// first scene.
//
// Contract: init() runs once, on the main thread, after the engine is up and before the first
// frame; it seeds the random numbers, makes g_dm (which loads the save file and the tables),
// publishes g_data, makes g_tm and g_sm in that order, then calls start(). start() counts the
// launch, saves the record at once and asks for the first scene. The Game owns the singletons;
// destroying it empties the globals (after writing a pending delayed save).
#pragma once

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/FileSystem.h"

class DataManager;
class SoundManager;
class TaskManager;

// The global error handler: logs a line of 40 dashes, "GAME ERROR: " and the error text
// followed by an empty line, the stack trace, and 40 dashes again; then hands the text and the
// trace to the crash reporter when one is present. It does not recover.
void G_TRACKBACK(const std::string& message, const std::string& trace);

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The run's options (from the command line) with the game's window.
    static engine::AppOptions appOptions(engine::AppOptions options);
    // The game's folders: SHOOTER_RES (when set) first, then this build's generated res/ and
    // the source tree's; the save file in SHOOTER_DATA_DIR when set, else in the per-user
    // preference folder "shooter".
    static engine::FileSystemSetup fileSystemSetup();

    // On Android only: asks the app's activity for the analytics key and channel and starts
    // analytics when both calls succeed. Elsewhere nothing is asked and nothing starts.
    static void startAnalytics();

    void init();
    // With enterMain (the default) the start shows the menu, else level 1 at once.
    void start();
    // Overrides enterMain for this game's start (tests reach level 1 this way); call it
    // before init().
    void setEnterMain(bool on) { _enterMain = on; }
    // Writes a pending delayed save now: the application is ending (atQuit: it may wait
    // briefly for another process to let the save file go) or going to the background (it
    // never waits; a save refused the lock stays pending).
    void flushSave(bool atQuit);

private:
    std::unique_ptr<DataManager> _dm;
    std::unique_ptr<TaskManager> _tm;
    std::unique_ptr<SoundManager> _sm;
    bool _enterMain;
};
