// The game's configuration: the design screen, the start setting and the named settings of the
// save file and the message server. Read-only for the whole run.
#pragma once

#include <string_view>

// Design space before adaptation: the height stays 640 and the width follows the screen.
constexpr int CONFIG_SCREEN_WIDTH = 960;
constexpr int CONFIG_SCREEN_HEIGHT = 640;
constexpr std::string_view CONFIG_SCREEN_ORIENTATION = "landscape";
constexpr std::string_view CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";
// The window's title, and the per-user folder (organisation and application alike) that holds
// the save file unless SHOOTER_DATA_DIR names another.
constexpr std::string_view CONFIG_WINDOW_TITLE = "shooter";
constexpr std::string_view CONFIG_PREFERENCE_FOLDER = "shooter";
// The platform's debug level; its verbose output, written only above level 1, stays off.
constexpr int DEBUG = 1;
constexpr bool DEBUG_FPS = false;
constexpr bool DEBUG_MEM = false;

// Which scene the start shows: the menu, or level 1 through the loading scene.
constexpr bool enterMain = true;

// The key text appended to the record before it is digested. Changing it rejects every
// player's save; the golden file in the tests pins it. It is never logged or written.
constexpr std::string_view SAVE_DIGEST_KEY = "qovix";

// The message server: plain HTTP to this host, on the debug path while the debug switch is on.
constexpr std::string_view MESSAGE_SERVER_HOST = "http://127.0.0.1:8080";
constexpr bool MESSAGE_SERVER_DEBUG = true;
constexpr std::string_view MESSAGE_SERVER_DEBUG_PATH = "/MuraxWar_debug/main.php";
constexpr std::string_view MESSAGE_SERVER_PATH = "/MuraxWar/main.php";
