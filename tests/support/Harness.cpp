// The headless harness.
#include "tests/support/Harness.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"

namespace engine::test {

// Builds an Application without a window and drives it by hand, one frame per injected event. The
// constructor puts the error handler and the seeds in place before the Application exists, so that
// creating and starting it already runs under them. Touch and key helpers queue their events and
// then step, and the longer gestures (tap, tapNode, drag) are chains of those helpers.
AppOptions Harness::headlessOptions() {
    AppOptions o;
    o.headless = true;
    return o;
}

Harness::Harness(AppOptions options) {
    // The handler captures this, so it must not outlive the harness; the destructor replaces it
    // with an empty one.
    setErrorHandler([this](const std::string& message, const std::string& trace) {
        _errors.push_back(message);
        if (!_expectErrors) ADD_FAILURE() << "error reported: " << message << "\n" << trace;
    });
    // Every test draws the same numbers, whatever ran before it.
    Random::shared().setSource({});
    Random::shared().seed(1);
    ParticleSystem::restartSeeds();
    _app = std::make_unique<Application>(std::move(options));
    _app->init();
}

Harness::~Harness() {
    // The application goes first, while the handler and _errors still exist, so an error reported
    // during its teardown is recorded too.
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
Node* Harness::find(std::string_view name) const {
    Scene* scene = Director::get().runningScene();
    if (!scene) return nullptr;
    if (scene->name() == name) return scene;
    return scene->findDescendant(name);
}

Vec2 Harness::centreOf(const Node& node) {
    Size s = node.contentSize();
    return node.convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

bool Harness::tapNode(std::string_view name, int id) {
    Node* n = find(name);
    if (!n) return false;
    tap(centreOf(*n), id);
    return true;
}

void Harness::drag(const std::vector<Vec2>& path, int id, int steps) {
    if (path.empty()) return;
    touchBegin(id, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        // k starts at 1 because the finger is already at the leg's start. With 4 steps the moves
        // land at 1/4, 1/2, 3/4 and the leg's exact end; with 0 steps just the press and the
        // release are sent.
        for (int k = 1; k <= steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(steps);
            touchMove(id, path[i - 1] + (path[i] - path[i - 1]) * t);
        }
    }
    touchEnd(id, path.back());
}

void Harness::key(KeyCode code) {
    _app->queueKey(true, code);
    _app->queueKey(false, code);
    step();
}

}  // namespace engine::test
