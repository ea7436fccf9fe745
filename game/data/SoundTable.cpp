// The entries of both sound tables; they differ only in the file of "bullet1".
#include "data/SoundTable.h"

namespace {

// Builds a complete name-to-file map around the one bullet sound it is given; Sound keeps two such
// maps and picks between them by platform name.
SoundTable makeTable(const char* bulletFile) {
    return SoundTable{
        {"bomb", {"res/sound/bomb.ogg"}},
        {"boom_l", {"res/sound/boom_l.ogg"}},
        {"boom_s", {"res/sound/boom_s.ogg"}},
        {"bullet1", {bulletFile}},
        {"laser", {"res/sound/laser.ogg"}},
        {"bgm_menu", {"res/sound/bgm_menu.ogg", true}},
        {"bgm_boss", {"res/sound/bgm_boss.ogg", true}},
        {"levelmax", {"res/sound/levelmax.ogg"}},
        {"mission_complete", {"res/sound/mission_complete.ogg"}},
        {"mission_start", {"res/sound/mission_start.ogg"}},
        {"warning", {"res/sound/warning.ogg"}},
        {"strengthen", {"res/sound/strengthen.ogg"}},
        {"select", {"res/sound/select.ogg"}},
        {"sure", {"res/sound/sure.ogg"}},
        {"crystal", {"res/sound/crystal.ogg"}},
        {"star", {"res/sound/SD00002.ogg"}},
    };
}

}  // namespace

const SoundTable& Sound(std::string_view platform) {
    // Both maps are built on the first call whatever the platform, so later calls only choose a
    // reference.
    static const SoundTable android = makeTable("res/sound/bullet1.ogg");
    static const SoundTable other = makeTable("res/sound/bullet2.ogg");
    // The match is exact and case-sensitive: "android" gets bullet1.ogg, while "Android" or an
    // empty name gets bullet2.ogg.
    return platform == "android" ? android : other;
}
