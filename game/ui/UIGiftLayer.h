// The menu's gift boxes: one glowing box for each one-time pack (1 to 5) not taken yet; a tap
// offers its pack through the offer gate.
//
// Contract:
// - Construction (init) writes the menu's rows into lightSkin, reads both glow files afresh and
//   builds a box per pack not in the one-time record: packs 1 and 5 on the top row at
//   (w / 2 - 80, 540) and (w / 2 + 80, 540), packs 2, 3 and 4 on the bottom row at (100, 55),
//   (250, 55) and (400, 55); a row's boxes take its slots in order, so a taken pack leaves no
//   gap. The boxes are the layer's only children.
// - refreshUI() removes every child and builds again; the grant calls it after packs 1 to 5.
// - A box scales to 0.85 when pressed and back to 0.8 when released or cancelled; released on
//   it, it offers its pack, or shows "已经购买该礼包！" when the pack was taken meanwhile.
#pragma once

#include "engine/input/Touch.h"
#include "ui/Base.h"

class UIGiftLayer : public Base {
public:
    UIGiftLayer();
    static engine::RefPtr<UIGiftLayer> create() { return engine::makeRef<UIGiftLayer>(); }

    void init();
    void refreshUI();
    void createBox(int pack, float x, float y);
    void onXinshouClick(engine::Widget* sender, engine::TouchPhase eventType, int pack);
};
