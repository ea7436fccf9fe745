// The text toast: a short notice in a dark box at the centre of the running scene, one at a
// time. isShowTip is true exactly while one is on screen.
//
// Contract: ShowTip() with a toast already on screen, or with no running scene, does nothing.
// The toast pops in over 0.1 s, stays `delay` seconds (scaled time), then removes itself; a
// toast that leaves in any other way (its scene replaced) clears isShowTip all the same.
#pragma once

#include <string>

namespace engine {
class Panel;
}

inline bool isShowTip = false;

void ShowTip(const std::string& text, double delay = 0.6);

// The toast's look on a box of the caller's: dark, 300 x 50, anchored at its centre in the
// middle of the screen, the text in light grey at fontSize, scaled to 0 for its pop-in. For a
// notice that keeps its own parent and timing outside the one-at-a-time rule.
void dressAsTip(engine::Panel& box, const std::string& text, int fontSize = 22);
