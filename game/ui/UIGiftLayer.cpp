// The menu's gift boxes.
#include "ui/UIGiftLayer.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "engine/scene/Director.h"
#include "ui/GiftBox.h"
#include "util/LightSkin.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

namespace {

// Lays out a box for each pack still on offer and turns taps into offers. init() fills the shared
// glow rows and then calls createBox(), which picks pictures and glow by pack number; each box's
// handler leads to onXinshouClick(). Without a data manager no pack counts as taken, so all five
// boxes appear.
struct BoxLook {
    const char* box;
    const char* caption;
};

// By pack, 1 to 5.
constexpr BoxLook kLooks[5] = {{"gift2/box2.png", "gift2/box_text2.png"},
                               {"gift2/box3.png", "gift2/box_text4.png"},
                               {"gift2/box4.png", "gift2/box_text5.png"},
                               {"gift2/box4.png", "gift2/box_text3.png"},
                               {"gift2/box1.png", "gift2/box_text1.png"}};

bool taken(int pack) { return g_dm && g_dm->isLimitRecoverPackage(pack); }

}  // namespace

UIGiftLayer::UIGiftLayer() { init(); }

void UIGiftLayer::init() {
    // Rows are indexed by pack - 1, so packs 3 and 4 share a look. They must be in place before
    // createBox() reads them.
    lightSkin = {{"3", "c"}, {"2", "b"}, {"1", "a"}, {"1", "a"}, {"4", "d"}};
    reloadGiftGlows();
    const float w = engine::Director::get().visibleSize().width;
    const float top[2][2] = {{w / 2 - 80, 540}, {w / 2 + 80, 540}};
    int slot = 0;
    for (int pack : {1, 5}) {
        if (taken(pack)) continue;
        createBox(pack, top[slot][0], top[slot][1]);
        // Only a box that is built uses up a slot: with pack 1 taken, pack 5 moves to the left
        // place at w / 2 - 80.
        ++slot;
    }
    const float bottom[3][2] = {{100, 55}, {250, 55}, {400, 55}};
    slot = 0;
    for (int pack : {2, 3, 4}) {
        if (taken(pack)) continue;
        createBox(pack, bottom[slot][0], bottom[slot][1]);
        ++slot;
    }
}

void UIGiftLayer::refreshUI() {
    // The old boxes go first; init() only adds, so the remaining packs would otherwise appear
    // twice.
    removeAllChildren();
    init();
}

void UIGiftLayer::createBox(int pack, float x, float y) {
    if (pack < 1 || pack > 5) return;
    const BoxLook& look = kLooks[pack - 1];
    // The rows in force are the last builder's: a call on its own after the HUD built its three
    // boxes finds no row for packs 4 and 5 and shows them without a glow.
    const size_t row = static_cast<size_t>(pack - 1);
    auto box = createGiftBox(look.box, look.caption,
                             row < lightSkin.size() ? lightSkin[row] : LightSkinRow{});
    box->setPosition(x, y);
    box->setName("gift" + std::to_string(pack));
    engine::WeakPtr<UIGiftLayer> self(this);
    box->setTouchHandler([self, pack](engine::Widget* sender, engine::TouchPhase phase) {
        if (UIGiftLayer* l = self.get()) l->onXinshouClick(sender, phase, pack);
    });
    addChild(box);
}

void UIGiftLayer::onXinshouClick(engine::Widget* sender, engine::TouchPhase eventType, int pack) {
    // Feedback runs for every phase, before the filter, so that a cancelled press also restores
    // the scale.
    giftBoxPressFeedback(sender, eventType);
    if (eventType != engine::TouchPhase::Ended) return;
    // Asked again at the tap, because a box stays on screen after its pack is taken until
    // refreshUI() runs.
    if (taken(pack)) {
        ShowTip("已经购买该礼包！");
        return;
    }
    ShowGiftPackage(pack);
}
