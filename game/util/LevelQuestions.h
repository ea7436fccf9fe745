// The two questions asked before a level starts, shared by the level-start popup and the
// result popup. Each box goes on `parent` above the popups; the owner says what its own leaving
// means, the rest of each outcome is here.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

// "Not enough power": "确定" runs leave, then opens the power shop from the top bar.
void askBuyPower(engine::Node* parent, std::function<void()> leave);

// "Not strong enough": "取消" runs play; "确定" runs leave, then opens the hangar. closed runs
// when the box goes, whichever way: dismissed without an answer, the owner shows its popup
// again (after an answer it has already moved on).
void askStrengthen(engine::Node* parent, std::function<void()> play, std::function<void()> leave,
                   std::function<void()> closed);
