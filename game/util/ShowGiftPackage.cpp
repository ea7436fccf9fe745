// The offer gate.
#include "util/ShowGiftPackage.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "data/GiftPackDefine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Json.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/GiftPop.h"

// Decides whether a pack may be offered and, if so, puts its popup straight onto the running
// scene, which is why the lookup here needs to search only the scene's direct children. The offer
// passes its checks in order: known pack, one-time record and skip flag, then a running scene.
bool isGiftPackageShown(int index) {
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return false;
    for (const auto& child : scene->children()) {
        auto* pop = dynamic_cast<GiftPop*>(child.get());
        if (pop && pop->id == index) return true;
    }
    return false;
}

void ShowGiftPackage(int index, int srcId) {
    // An unknown index returns before the flag is touched, so a pending skip stays pending.
    if (!getGiftPack(index)) {
        engine::log("[ShowGiftPackage]: 没有这个礼包", index);
        return;
    }
    bool taken = g_dm && g_dm->isLimitRecoverPackage(index);
    if (!isPopGifPackage || taken) {
        // A pack refused as taken comes through here too, so it also uses up a pending skip.
        isPopGifPackage = true;
        return;
    }
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) {
        engine::log("[ShowGiftPackage]: 没有运行的场景", index);
        return;
    }
    auto pop = engine::makeRef<GiftPop>(engine::Json{{"id", index}});
    engine::log("[ShowGiftPackage]: 弹出礼包", index);
    scene->addChild(pop, 200);
    pop->showModal(true, true);
    engine::analytics().event("package_" + std::to_string(index), "chufa");
    if (index == 16) pop->setDetailImage(srcId != 0 ? srcId : 1);
}
