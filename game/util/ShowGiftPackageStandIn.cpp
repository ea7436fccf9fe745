// Stand-in of the offer gate until the gift packs and the offer popup exist: the offer is
// logged and taken as closed at once, so a battle paused for it goes on.
#include "engine/core/Log.h"
#include "layers/GameLayer.h"
#include "util/ShowGiftPackage.h"

void ShowGiftPackage(int index, int srcId) {
    engine::log("[ShowGiftPackage]: 礼包还没有, 当作关闭", index, srcId);
    if (g_gameLayer && index != 8) g_gameLayer->Resume();
    // A closed revive offer ends the battle as lost.
    if (g_gameLayer && index == 15) g_gameLayer->gameOver(false);
}
