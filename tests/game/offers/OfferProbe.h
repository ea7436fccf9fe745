// The offer popup as the tests of its callers see it: the one shown on a scene, and closing it
// the way its close button does.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "ui/GiftPop.h"

namespace offers_test {

// The topmost offer popup on the scene, or nullptr.
inline GiftPop* shownOffer(const engine::Node* scene) {
    GiftPop* found = nullptr;
    for (const auto& c : scene->children())
        if (auto* pop = dynamic_cast<GiftPop*>(c.get())) found = pop;
    return found;
}

// The pack of the shown offer, 0 when none shows.
inline int shownPack(const engine::Node* scene) {
    GiftPop* pop = shownOffer(scene);
    return pop ? pop->id : 0;
}

// Declines the shown offer as its close button does; false when none shows.
inline bool closeOffer(const engine::Node* scene) {
    GiftPop* pop = shownOffer(scene);
    if (!pop) return false;
    pop->onCancelClick(nullptr, engine::TouchPhase::Ended);
    return true;
}

}  // namespace offers_test
