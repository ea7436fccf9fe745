// The developer's test scene: only its construction is ever used.
#include "scenes/TestScene.h"

#include "engine/core/Log.h"

TestScene::TestScene() { engine::log("[TestScene:init]:---------------------"); }
