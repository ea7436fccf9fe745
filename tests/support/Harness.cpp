// The headless harness.
#include "tests/support/Harness.h"

#include "engine/core/ErrorBoundary.h"

namespace engine::test {

AppOptions Harness::headlessOptions() {
    AppOptions o;
    o.headless = true;
    return o;
}

Harness::Harness(AppOptions options) {
    setErrorHandler([this](const std::string& message, const std::string& trace) {
        _errors.push_back(message);
        if (!_expectErrors) ADD_FAILURE() << "error reported: " << message << "\n" << trace;
    });
    _app = std::make_unique<Application>(std::move(options));
    _app->init();
}

Harness::~Harness() {
    _app.reset();
    setErrorHandler({});
}

void Harness::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) _app->step(dt);
}

RefPtr<Scene> Harness::runScene(RefPtr<Scene> scene) {
    if (!scene) scene = makeRef<Scene>();
    Director::get().replaceScene(scene);
    step();
    return scene;
}

void Harness::touchBegin(int id, Vec2 p) {
    _app->queueTouch(TouchPhase::Began, id, p);
    step();
}
void Harness::touchMove(int id, Vec2 p) {
    _app->queueTouch(TouchPhase::Moved, id, p);
    step();
}
void Harness::touchEnd(int id, Vec2 p) {
    _app->queueTouch(TouchPhase::Ended, id, p);
    step();
}
void Harness::touchCancel(int id, Vec2 p) {
    _app->queueTouch(TouchPhase::Cancelled, id, p);
    step();
}
void Harness::tap(Vec2 p, int id) {
    touchBegin(id, p);
    touchEnd(id, p);
}
void Harness::key(KeyCode code) {
    _app->queueKey(true, code);
    _app->queueKey(false, code);
    step();
}

}  // namespace engine::test
