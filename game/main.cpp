// The game's executable: a window (or a headless run) with an empty backdrop scene.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    engine::Application app(engine::AppOptions::parse(argc, argv));
    engine::log("[main]: starting");
    if (!app.init()) return 1;
    auto scene = engine::makeRef<engine::Scene>();
    scene->addChild(engine::makeRef<engine::ColorLayer>(engine::Color4B{16, 24, 48, 255}));
    engine::Director::get().replaceScene(scene);
    return app.run();
}
