// A glowing gift box, as the menu and the battle HUD show them: the box picture, its caption,
// and two glow animations ("caselight2" behind the box, "caselight" in front of it).
//
// Contract:
// - createGiftBox() makes the box at scale 0.8, touch-enabled, without a handler: the caller
//   positions it and wires its touches. The caption sits at (box width / 2, 5) at z-order 2;
//   both glows, at scale 1.62, at (box width / 2 - 1, box height / 2 + 21), z-order -1 and 1,
//   play their movements with the files' own loop setting.
// - reloadGiftGlows() drops both glow files from the animation cache and reads them again;
//   ensureGiftGlows() reads them only when the cache lacks them (a battle reached without the
//   menu). A missing file leaves one log line and boxes without a glow.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "engine/ui/PictureWidget.h"
#include "util/LightSkin.h"

engine::RefPtr<engine::Picture> createGiftBox(const std::string& boxFrame,
                                              const std::string& captionFrame,
                                              const LightSkinRow& glow);
// The press feedback of a box: 0.85 when pressed, back to 0.8 when released or cancelled.
void giftBoxPressFeedback(engine::Widget* box, engine::TouchPhase phase);
void reloadGiftGlows();
void ensureGiftGlows();
