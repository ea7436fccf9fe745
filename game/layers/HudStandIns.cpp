// Stand-ins of the hero's wing turn and of the menu scene.
#include "layers/HudStandIns.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

void heroUpdateWing(Hero*, double) {}

void goToMainScene() {
    engine::log("[goToMainScene]: 还没有菜单, 运行空场景");
    engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
}
