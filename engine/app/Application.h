// The application: the main loop, windowed on an SDL2 window or headless, and the order of a
// frame.
//
// A frame (step(dt)), in this order; after each phase a scene replacement requested in it
// takes effect before the next phase, and what its handlers kept alive until they returned
// (Director::releaseAfterDispatch) is let go of:
//   1. the pending scene switch (Director::applyPendingScene);
//   2. queued input: touches and keys, in the order they came;
//   3. main-thread completions (drainMainQueue);
//   4. scheduler tick with dt x time scale (per-frame callbacks, timers);
//   5. action tick with dt x time scale;
//   6. the animation phase (Director's animation hooks) with dt x time scale;
//   7. drawing, when there is a renderer.
// Every dispatch into game code runs inside the error boundary; the loop always goes on.
//
// Windowed: a resizable landscape window (960 x 640 at start), vsync, dt = real frame time
// clamped to 0.1 s; where presents do not wait for the display the loop sleeps to its refresh
// rate (FramePacer); the mouse is finger 0, touch screens give fingers 1.., Escape is the back
// key. Headless: no window and no SDL video unless a screenshot is asked for (then an
// offscreen renderer draws the last frame); dt is fixed (1/60 s by default); the loop never
// sleeps nor reads the clock. With `seconds` set (headless default 5) run() ends after that
// much unscaled game time. Director::end() ends run() after the current frame, and so do
// SIGTERM and SIGINT, windowed or headless, like the window's close: received while run()
// lasts, or before it (without running a frame) while a QuitSignals that the program made
// for its start-up lives (see QuitSignals.h).
//
// Audio: a windowed init() installs the SDL_mixer back end (its device opens on first use) and
// the destructor puts the silent one back before SDL shuts down; headless runs leave the audio
// slot as it is (silent unless a test installed another).
//
// One Application at a time; it resets the director when made and when destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"

struct SDL_Window;

namespace engine {

class Audio;
class FramePacer;
class Renderer;

struct AppOptions {
    bool headless = false;
    // Game seconds to run; < 0 means "until the window closes" (windowed) or 5 (headless).
    double seconds = -1;
    std::string screenshot;  // PNG written from the last frame when set
    std::string title;       // the window's title
    int width = 960;         // window (or offscreen target) size in pixels
    int height = 640;
    double fixedDt = 1.0 / 60.0;  // headless frame time
};

class Application {
public:
    static constexpr double kMaxFrameTime = 0.1;

    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr.
    static Application* current();

    const AppOptions& options() const { return _options; }
    bool isHeadless() const { return _options.headless; }

    // Opens the window and renderer (windowed) or, headless with a screenshot, the offscreen
    // renderer. False (with a log line) when the window cannot be made.
    bool init();
    // The main loop; returns the process exit code (0 on a normal end).
    int run();

    // One frame of dt seconds (unscaled).
    void step(double dt);
    // Frames of `dt` until `seconds` of game time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0);
    // Frames of `dt` until pred() holds (checked before each frame) or `limit` seconds pass;
    // returns whether pred() held.
    bool runUntil(const std::function<bool()>& pred, double limit, double dt = 1.0 / 60.0);

    // Queued input, dispatched at the next frame's input phase (design coordinates).
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKey(bool pressed, KeyCode code);

    // Draws the running scene now (when there is a renderer) and writes it as a PNG.
    bool saveScreenshot(const std::string& path);

    // Runs (inside the error boundary) when the application goes to the background: the
    // platform says so, or the window is minimised. The game writes what must not be lost.
    void setBackgroundHandler(std::function<void()> fn) { _onBackground = std::move(fn); }
    void enterBackground();

    Renderer* renderer() const { return _renderer.get(); }
    uint64_t frameCount() const { return _frames; }
    // Unscaled game time run so far.
    double gameTime() const { return _gameTime; }

private:
    struct InputEvent {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        bool pressed = false;
        KeyCode key = 0;
    };
    void dispatchInput();
    void draw();
    bool pollSdlEvents();  // false when the window asked to close
    Vec2 windowToDesign(int x, int y) const;
    void updateVisibleSize(int pixelWidth, int pixelHeight);
    // The refresh rate of the window's display in Hz; 0 when unknown.
    double displayRefresh() const;

    AppOptions _options;
    std::function<void()> _onBackground;
    std::vector<InputEvent> _input;
    std::vector<InputEvent> _spareInput;  // empty; keeps its storage for the next frame
    std::unique_ptr<Renderer> _renderer;
    SDL_Window* _window = nullptr;
    bool _sdlStarted = false;
    Audio* _audio = nullptr;  // the back end a windowed init() installed
    FramePacer* _pacer = nullptr;  // the windowed loop's, while run() lasts
    bool _mouseDown = false;
    uint64_t _frames = 0;
    double _gameTime = 0;
};

}  // namespace engine
