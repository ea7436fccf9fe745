// A developer's test scene. The loading scene constructs one each time it finishes; its show
// flag is never on, so it is never run.
#pragma once

#include "engine/scene/Scene.h"

class TestScene : public engine::Scene {
public:
    TestScene();

    void onEnter() override {}
    void onExit() override {}

    bool _show = false;
};
