// The game's process-wide vocabulary: object types, z-orders, tuning constants, debug switches,
// small helpers, and the singletons published as inline pointers (empty is nullptr).
//
// Everything here is fixed once the program starts; the singletons are set by the start-up in
// the order g_dm, g_data, g_tm, g_sm and live for the whole run.
#pragma once

#include <string_view>

#include "engine/platform/Json.h"

class DataManager;
class SoundManager;
class TaskManager;
struct PlayerRecord;

// ---- Singletons --------------------------------------------------------------------------
inline DataManager* g_dm = nullptr;
inline PlayerRecord* g_data = nullptr;  // g_dm's record, the same object for the whole run
inline TaskManager* g_tm = nullptr;
inline SoundManager* g_sm = nullptr;

// ---- Object types (Object::_objectType) -----------------------------------------------------
constexpr int OBJECT_TYPE_INVALID = 0;
constexpr int OBJECT_TYPE_HERO = 1;
constexpr int OBJECT_TYPE_ENEMY = 2;
constexpr int OBJECT_TYPE_BULELT = 3;  // spelled so everywhere
constexpr int OBJECT_TYPE_TOOL = 4;
constexpr int OBJECT_TYPE_ITEM = 5;
constexpr int OBJECT_TYPE_LASER = 6;

// ---- Object subtypes (Object::_objectSubType) -----------------------------------------------
constexpr int OBJECT_SUBTYPE_INVALID = 0;
constexpr int OBJECT_SUBTYPE_HERO_WING = 1;
constexpr int OBJECT_SUBTYPE_ENEMY_BOSS = 2;
constexpr int OBJECT_SUBTYPE_TOOL_PROTECT = 3;
constexpr int OBJECT_SUBTYPE_TOOL_KILL = 4;
constexpr int OBJECT_SUBTYPE_TOOL_UPGRADE = 5;
constexpr int OBJECT_SUBTYPE_ITEM_YELLOW = 6;
constexpr int OBJECT_SUBTYPE_ITEM_BLUE = 7;
constexpr int OBJECT_SUBTYPE_ITEM_GREEN = 8;

// ---- Z-orders inside the battle's game layer (higher draws above) ----------------------------
constexpr int ZORDER_OBJECT_INVALID = 0;
constexpr int ZORDER_OBJECT_HERO = 1;
constexpr int ZORDER_OBJECT_ENEMY = 2;
constexpr int ZORDER_OBJECT_BULLET = 3;
constexpr int ZORDER_OBJECT_BULLET_WING = 4;
constexpr int ZORDER_OBJECT_BULLET_HERO = 5;
constexpr int ZORDER_OBJECT_BULLET_ENEMY = 6;
constexpr int ZORDER_OBJECT_BULLET_BOSS = 7;
constexpr int ZORDER_OBJECT_LASER = 8;
constexpr int ZORDER_OBJECT_TOOL = 9;
constexpr int ZORDER_OBJECT_ITEM = 10;
constexpr int ZORDER_OBJECT_EFFECT = 11;

// ---- Buffs (only the dormant buff manager reads them) ---------------------------------------
constexpr int BUFFER_TYPE_INVALID = 0;
constexpr int BUFFER_TYPE_TIME = 1;      // counts down in seconds
constexpr int BUFFER_TYPE_DISTANCE = 2;  // counts down in metres travelled
constexpr int BUFFER_TYPE_COUNT = 3;     // counts down by one per use
constexpr int BUFFER_ID_INVALID = 0;
constexpr int BUFFER_ID_MAGNET = 1;
constexpr int BUFFER_ID_SPRINT = 2;
constexpr int BUFFER_ID_PROTECT = 3;
constexpr int BUFFER_MODE_INVALID = 0;
constexpr int BUFFER_MODE_IGNORE = 1;   // given again: keeps its remaining value
constexpr int BUFFER_MODE_COVER = 2;    // given again: takes the new value
constexpr int BUFFER_MODE_OVERLAY = 3;  // given again: adds the new value
constexpr int BUFFER_MODE = BUFFER_MODE_OVERLAY;
constexpr double PIXEL_TO_METER = 0.01;  // 100 design units make one metre

// ---- Tuning -------------------------------------------------------------------------------
constexpr double HERO_VIOLENT_TIME = 3.2;      // seconds at fire-power level 4 before dropping one
constexpr double REVIVI_BLINK_TIME = 5;        // seconds of harmless blinking after a revive
constexpr double TOOL_MOVE_SPEED = 300;        // units per second
constexpr double TOOL_LIFE_TIME = 10;          // seconds before a dropped tool vanishes
constexpr double KILL_CD_TIME = 8;             // kill-bomb button cooldown, seconds
constexpr double PROTECT_CD_TIME = 1;          // shield button cooldown, seconds
constexpr double JEWEL_MOVE_SPEED = 1000;      // a jewel streaking left after its burst
constexpr double JEWEL_DRAG_DISTANCE = 300;    // nearer than this on both axes: steers to the hero
constexpr double BUTTON_SCALE = 1.05;          // a pressed hangar button
constexpr double BUTTON_TIME = 0.1;            // seconds of that press scaling
constexpr int DEFAULT_BOSS_HP_BAR = 5;         // stacked HP bars of a boss whose entry gives none
constexpr double KILL_DAMAGE_TIME = 0.2;       // seconds between kill-bomb damage ticks
constexpr double KILL_DAMAGE_RATE_ENEMY = 10;  // hero damage multiplier per tick, on a boss
constexpr double KILL_DAMAGE_RATE_BOSS = 4;    // hero damage multiplier per tick, on the others
constexpr std::string_view OBJECT_DEFAULT_APPEARANCE = "#ZD__1.png";  // a bullet's first frame

// ---- Switches (flipped only by the HUD's debug panel, which nothing opens) -----------------
inline bool USE_PARTICLE = true;     // bullets create their particle effects
inline bool USE_APPEARANCE = true;   // bullets get a sprite
inline bool CHECK_COLLISION = true;  // the game layer and lasers run their collision tests
inline bool DRAW_RECT = false;       // battle objects draw their boxes
inline int DRAW_OBJECT_TYPE = OBJECT_TYPE_INVALID;  // whose boxes DRAW_RECT draws; 0 = all
constexpr bool PERFORMANCE_DEBUG = true;            // allows the HUD's debug panel
inline bool SHOW_MAP_LAYER = true;                  // the backdrop is shown
inline int FRAMES_PER_SCENOD = 60;                  // frame rate of that panel, 1 to 60
constexpr int CHECK_COLLISION_FRAME = 1;            // read by nothing

// ---- Helpers ------------------------------------------------------------------------------
// The larger of two numbers; the first argument on a tie (b only when a < b).
template <typename A, typename B>
constexpr auto max(A a, B b) -> decltype(a + b) {
    return a < b ? b : a;
}
// The smaller of two numbers; the first argument on a tie (b only when b < a).
template <typename A, typename B>
constexpr auto min(A a, B b) -> decltype(a + b) {
    return b < a ? b : a;
}
// Empties a keyed container in place, so every holder of a reference sees it empty.
template <typename C>
void clear(C& container) {
    container.clear();
}
// The angle in degrees reduced to [0, 360): -30 gives 330, 370 gives 10, 360 gives 0.
double limitAngle(double degrees);
// Debug dump: logs every leaf of a nested object or array as "key\tvalue".
void printTableRecursion(const engine::Json& value);
