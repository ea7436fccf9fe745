// The headless harness: an Application without a window, frames stepped by hand, touches and
// keys injected in design coordinates. Harness is usable anywhere; HeadlessTest is the
// GoogleTest fixture that holds one per test.
//
// Contract: making a Harness resets the director (no scene, no timers, time scale 1, visible
// size 960 x 640), seeds the shared random generator with 1 and restarts the particle seeds
// (every test draws what it would draw in a process of its own), and sets the error handler
// (errors fail the test unless expectErrors() is on); destroying it ends the running scene. Input
// helpers queue the event and step one frame, so the event is dispatched in that frame's input
// phase.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

class Harness {
public:
    static constexpr double kDt = 1.0 / 60.0;

    explicit Harness(AppOptions options = headlessOptions());
    ~Harness();

    static AppOptions headlessOptions();

    Application& app() { return *_app; }
    Director& director() { return Director::get(); }

    // Frames of dt seconds.
    void step(int frames = 1, double dt = kDt);
    void runFor(double seconds, double dt = kDt) { _app->runFor(seconds, dt); }
    bool runUntil(const std::function<bool()>& pred, double limit, double dt = kDt) {
        return _app->runUntil(pred, limit, dt);
    }

    // Replaces the running scene (a new empty one by default) and steps one frame so that it
    // runs. Returns the scene.
    RefPtr<Scene> runScene(RefPtr<Scene> scene = {});

    void touchBegin(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchEnd(int id, Vec2 p);
    void touchCancel(int id, Vec2 p);
    // Began and ended at p, one frame each.
    void tap(Vec2 p, int id = 0);
    // Press and release, in one frame.
    void key(KeyCode code);

    // The first node of the running scene with the name (depth-first), or nullptr.
    Node* find(std::string_view name) const;
    // The world point at the centre of a node's content rectangle.
    static Vec2 centreOf(const Node& node);
    // Taps the centre of the node with the name; false, and nothing tapped, when there is none.
    bool tapNode(std::string_view name, int id = 0);
    // Presses at the path's first point, moves along it (`steps` moves per leg, a frame each)
    // and releases at its last point.
    void drag(const std::vector<Vec2>& path, int id = 0, int steps = 4);

    // Errors reported through the error boundary while the harness lives.
    const std::vector<std::string>& errors() const { return _errors; }
    // When off (the default) every reported error also fails the running test.
    void expectErrors(bool on) { _expectErrors = on; }

    LogCapture& log() { return _log; }

private:
    LogCapture _log;
    std::unique_ptr<Application> _app;
    std::vector<std::string> _errors;
    bool _expectErrors = false;
};

class HeadlessTest : public ::testing::Test {
protected:
    Harness& h() { return *_harness; }
    // The harness's options; a fixture that takes screenshots asks for an offscreen renderer.
    virtual AppOptions harnessOptions() const { return Harness::headlessOptions(); }
    void SetUp() override { _harness = std::make_unique<Harness>(harnessOptions()); }
    void TearDown() override { _harness.reset(); }

private:
    std::unique_ptr<Harness> _harness;
};

}  // namespace engine::test
