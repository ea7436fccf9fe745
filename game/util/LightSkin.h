// The glow movements of the gift boxes, one row per box: the movement of the glow behind the
// box ("caselight2") and of the glow in front ("caselight"). The menu's gift boxes and the
// battle HUD's boxes each write the whole list right before building their boxes.
#pragma once

#include <string>
#include <vector>

struct LightSkinRow {
    std::string behind;
    std::string front;
};

inline std::vector<LightSkinRow> lightSkin;
