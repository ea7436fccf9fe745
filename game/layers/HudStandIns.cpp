// Stand-ins of the hero's wing turn and of the menu scene.
#include "layers/HudStandIns.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "scenes/LoadingScene.h"

void heroUpdateWing(Hero*, double) {}

void goToMainScene() {
    // As the start-up does while there is no menu: the level is loaded afresh.
    engine::log("[goToMainScene]: 还没有菜单, 重新进入关卡");
    engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
}
