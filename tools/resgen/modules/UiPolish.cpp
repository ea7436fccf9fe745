// Pieces of the menu's look that the other modules leave out: the top bar's jewel, and the
// settings panel in the game's panel style (rounded, dark, cyan edge) with rounded rows.
#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

void registerUiPolish(Registry& reg) {
    // The jewel counter's own picture (the level stars have theirs), as big as the gold coin.
    reg.frame("res/ui/img/map", "map/jewel.png", 48, 48,
              [](Canvas& c) { drawGem(c, 24, 25, 19, pal::blue, 0.1); });

    const std::string common = "res/ui/img/common";
    // The settings panel (190 x 190) and its three entries (170 x 50 each).
    reg.frame(common, "common/panel_setting.png", 190, 190,
              [](Canvas& c) { panel(c, 3, 3, 184, 184, 12, pal::cyan, 0.92); });
    reg.frame(common, "common/setting_row.png", 170, 50,
              [](Canvas& c) { panel(c, 1, 1, 168, 48, 10, pal::teal, 0.7); });
}

RESGEN_MODULE("ui_polish", registerUiPolish);

}  // namespace
}  // namespace resgen
