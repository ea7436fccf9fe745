// The main loop on SDL2, and the headless one that tests and CI drive.
#include "engine/app/Application.h"

#include <SDL.h>

#include <cmath>

#include "engine/app/FramePacer.h"
#include "engine/app/QuitSignals.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/platform/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Runs frames from a real-time SDL loop or a fixed-step headless one, both going through step().
// init() prepares the renderer, and for a windowed run the window, that drawing and screenshots
// use. SDL events and callers of the queue functions only append to one input list, which step()
// hands to the Director's dispatchers in its input phase. The scene, scheduler and actions belong
// to the Director; what is kept here is the order of the phases and the passing of time.
Application* g_current = nullptr;
constexpr double kHeadlessDefaultSeconds = 5.0;
}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {
    // The newer application takes the slot. The older one's destructor then leaves it alone,
    // because it clears the slot only when it still points to itself.
    if (g_current) log("[Application]", "a second application replaces the first");
    g_current = this;
    Director::get().reset();
}

Application::~Application() {
    // Reset while the renderer, window and SDL still exist, so that whatever the director lets go
    // of can still use them.
    Director::get().reset();
    // The mixer closes its device before SDL goes down (unless another back end took its
    // place meanwhile, which is then its installer's).
    if (_audio && &audio() == _audio) setAudio(nullptr);
    // The global pointer is cleared before its renderer is destroyed, so it never dangles; a
    // renderer that someone else made current stays.
    if (Renderer::current() == _renderer.get()) Renderer::setCurrent(nullptr);
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    // Balances the one successful SDL_InitSubSystem of init(); SDL counts these calls, so other
    // users of the subsystems keep theirs.
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

bool Application::init() {
    // Without a screenshot a headless run leaves _renderer null and SDL video untouched.
    if (_options.headless && _options.screenshot.empty()) return true;
    if (_options.headless) {
        // No display needed: an offscreen target of the window's size.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("[Application]", "SDL video could not start", SDL_GetError());
        // A headless run goes on without SDL video, since its renderer is created without a
        // window. _sdlStarted stays false, so the destructor has nothing to quit.
        if (!_options.headless) return false;
    } else {
        _sdlStarted = true;
    }
    if (_options.headless) {
        _renderer = createRenderer(nullptr, _options.width, _options.height);
        Renderer::setCurrent(_renderer.get());
        updateVisibleSize(_options.width, _options.height);
        return true;
    }
    // A window plays sound; headless runs keep whatever back end is installed (silent unless
    // a test installs another).
    setAudio(createDefaultAudio(false));
    _audio = &audio();
    // Both hints come before the window and renderer are made, because SDL reads them at creation.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, _options.width, _options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("[Application]", "window could not be made", SDL_GetError());
        return false;
    }
    // On a high-density display the two sizes differ: a 960 x 640 window may have 1920 x 1280
    // pixels. The renderer gets the pixels, the visible size is worked out from window units.
    int pw = _options.width, ph = _options.height;
    SDL_GetWindowSizeInPixels(_window, &pw, &ph);
    _renderer = createRenderer(_window, pw, ph);
    Renderer::setCurrent(_renderer.get());
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    updateVisibleSize(w, h);
    return true;
}

double Application::displayRefresh() const {
    SDL_DisplayMode mode{};
    // Before a window exists the first display is asked. A failed query gives 0, which FramePacer
    // takes as its default rate.
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Application::updateVisibleSize(int pixelWidth, int pixelHeight) {
    Director::get().setVisibleSize(Director::visibleSizeFor(pixelWidth, pixelHeight));
}

int Application::run() {
    Director& director = Director::get();
    QuitSignals signals;
    if (_options.headless) {
        // Any negative value selects the default: 5 s at 1/60 s is 300 frames. A value of 0 runs
        // none.
        double seconds = _options.seconds >= 0 ? _options.seconds : kHeadlessDefaultSeconds;
        runUntil([&] { return director.endRequested() || QuitSignals::received(); }, seconds,
                 _options.fixedDt);
    } else {
        FramePacer pacer(displayRefresh(), {monotonicSeconds, preciseSleep});
        // The pacer lives on this stack frame. The pointer lets pollSdlEvents() pass on a change
        // of display, and is cleared before the pacer goes.
        _pacer = &pacer;
        // Nothing presents without a renderer, and SDL's software renderer copies to the
        // window without waiting for the display: neither is paced by its presents.
        if (!_renderer || _renderer->presentsWithoutWaiting()) {
            pacer.startPacing();
            log("[Application]", "pacing to Hz", int(std::lround(1 / pacer.period())));
        }
        uint64_t last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!director.endRequested() && !QuitSignals::received()) {
            if (!pollSdlEvents()) break;
            uint64_t now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            // After a stall of 2 s the game advances by 0.1 s only; the rest is dropped, not
            // caught up later.
            if (dt > kMaxFrameTime) dt = kMaxFrameTime;
            step(dt);
            // Checked after the step, so a windowed run with a limit of 0 still runs one frame.
            if (_options.seconds >= 0 && _gameTime >= _options.seconds) break;
            if (_window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED)) {
                // Nothing is seen, and some systems return a hidden window's presents at once
                // even where they wait for the display otherwise: not a frame to judge by.
                preciseSleep(pacer.period());
            } else {
                // Read before framePresented(), which may switch pacing on, so that the switch is
                // logged once.
                const bool paced = pacer.pacing();
                pacer.framePresented();
                if (!paced && pacer.pacing())
                    log("[Application]", "presents do not wait for the display: pacing to Hz",
                        int(std::lround(1 / pacer.period())));
            }
        }
        _pacer = nullptr;
    }
    if (QuitSignals::received()) log("[Application]", "ended by signal", QuitSignals::signal());
    if (!_options.screenshot.empty() && !saveScreenshot(_options.screenshot)) return 1;
    return 0;
}

void Application::step(double dt) {
    Director& director = Director::get();
    ++_frames;
    _gameTime += dt;
    // Between phases: the scene switch that the last one asked for, then the objects that
    // its handlers kept until they returned.
    auto endPhase = [&director] {
        // The scene changes first, while objects kept for the finished handlers are still alive;
        // they are released after it.
        director.applyPendingScene();
        director.releaseDispatched();
    };
    endPhase();
    dispatchInput();
    endPhase();
    drainMainQueue();
    endPhase();
    // The time scale is read anew in each phase, so a change made by a timer already applies to
    // the actions and hooks of this frame. _gameTime has taken the unscaled dt.
    director.scheduler().tick(dt * director.timeScale());
    endPhase();
    director.actionManager().tick(dt * director.timeScale());
    endPhase();
    director.runAnimationHooks(dt * director.timeScale());
    endPhase();
    // Headless frames are not drawn even with an offscreen renderer; saveScreenshot() draws the
    // one picture needed.
    if (_renderer && !_options.headless) draw();
}

void Application::runFor(double seconds, double dt) {
    // Guards the division below. The small addition there matters because 0.3 / 0.1 comes out just
    // under 3 and would be cut to 2. A remainder shorter than a frame is dropped: 0.25 s at 0.1 s
    // runs 2 frames.
    if (dt <= 0) return;
    // Counted in frames so that floating sums cannot add or drop one.
    auto frames = static_cast<long long>(seconds / dt + 1e-6);
    for (long long i = 0; i < frames; ++i) step(dt);
}

bool Application::runUntil(const std::function<bool()>& pred, double limit, double dt) {
    if (dt <= 0) return pred();
    auto frames = static_cast<long long>(limit / dt + 1e-6);
    for (long long i = 0; i < frames; ++i) {
        if (pred()) return true;
        step(dt);
    }
    // The last step may have made it true. With a limit of 0 this is the sole check.
    return pred();
}

void Application::queueTouch(TouchPhase phase, int id, Vec2 location) {
    InputEvent e;
    e.phase = phase;
    e.id = id;
    e.location = location;
    _input.push_back(e);
}

void Application::queueKey(bool pressed, KeyCode code) {
    InputEvent e;
    e.isKey = true;
    e.pressed = pressed;
    e.key = code;
    _input.push_back(e);
}

void Application::dispatchInput() {
    // Events queued by a handler wait for the next frame. The two lists trade their storage
    // so that a steady stream of touches allocates nothing.
    std::vector<InputEvent> batch;
    // Handlers may queue input while the loop runs; they append to _input, so the iteration over
    // batch stays valid.
    batch.swap(_input);
    _input.swap(_spareInput);
    Director& director = Director::get();
    for (auto& e : batch) {
        if (e.isKey) {
            director.keyDispatcher().dispatch(e.pressed, e.key);
        } else {
            director.touchDispatcher().dispatch(e.phase, e.id, e.location);
        }
    }
    // clear() keeps the capacity, and the swap stores it in _spareInput, which the next call turns
    // into _input.
    batch.clear();
    _spareInput.swap(batch);
}

// Needs a renderer: step() and saveScreenshot() both check for one before calling.
void Application::draw() {
    Renderer* r = _renderer.get();
    Scene* scene = Director::get().runningScene();
    protect([&] {
        r->beginFrame({0, 0, 0, 255});
        if (scene) scene->visit(r, Affine::identity(), 255);
        r->endFrame();
    });
}

bool Application::saveScreenshot(const std::string& path) {
    if (!_renderer) {
        log("[Application]", "no renderer for a screenshot", path);
        return false;
    }
    if (_window) {
        // A window's picture is read at the end of the next drawn frame, before it is shown.
        bool queued = _renderer->saveScreenshot(path);
        draw();
        // Queuing only registers the request; the draw above does the reading, so success needs
        // both answers.
        return queued && _renderer->screenshotWritten();
    }
    draw();
    return _renderer->saveScreenshot(path);
}

Vec2 Application::windowToDesign(int x, int y) const {
    int w = 1, h = 1;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    // A window without area gives the origin instead of a division by zero.
    if (w <= 0 || h <= 0) return {};
    Size v = Director::get().visibleSize();
    // SDL counts y downwards from the top, the design upwards from the bottom. With a 960 x 640
    // window and a visible size of 480 x 320, (240, 160) becomes (120, 240).
    return {static_cast<float>(x) * v.width / static_cast<float>(w),
            static_cast<float>(h - y) * v.height / static_cast<float>(h)};
}

void Application::enterBackground() {
    if (_onBackground) protect(_onBackground);
}

bool Application::pollSdlEvents() {
    // Takes all waiting events, except that a quit returns at once; run() then leaves without
    // another step, so input queued just before it is not dispatched.
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED && _pacer)
                    _pacer->setRefresh(displayRefresh());
                // The event carries window units, so the pixel size is asked for separately, as in
                // init().
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int pw = ev.window.data1, ph = ev.window.data2;
                    SDL_GetWindowSizeInPixels(_window, &pw, &ph);
                    if (_renderer) _renderer->resize(pw, ph);
                    updateVisibleSize(ev.window.data1, ev.window.data2);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Skipping those
                // keeps one touch from arriving twice, as finger 0 and under its own id.
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                    _mouseDown = true;
                    queueTouch(TouchPhase::Began, 0, windowToDesign(ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the button is held, so hovering queues nothing.
                if (_mouseDown && ev.motion.which != SDL_TOUCH_MOUSEID) {
                    queueTouch(TouchPhase::Moved, 0, windowToDesign(ev.motion.x, ev.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    queueTouch(TouchPhase::Ended, 0, windowToDesign(ev.button.x, ev.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Size v = Director::get().visibleSize();
                // Finger positions run from 0 to 1 with y downwards: y = 0.25 on a visible height
                // of 640 gives 480.
                Vec2 p{ev.tfinger.x * v.width, (1.0f - ev.tfinger.y) * v.height};
                // Finger 0 is the mouse; touch screens number theirs from 1.
                int id = static_cast<int>(ev.tfinger.fingerId % 1000000) + 1;
                TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                             : TouchPhase::Moved;
                queueTouch(phase, id, p);
                break;
            }
            case SDL_KEYDOWN:
                // A held key is queued once; the system's repeats are dropped.
                if (!ev.key.repeat) queueKey(true, ev.key.keysym.sym);
                break;
            case SDL_KEYUP:
                queueKey(false, ev.key.keysym.sym);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                enterBackground();
                break;
            case SDL_APP_TERMINATING:
                return false;
            default:
                break;
        }
    }
    return true;
}

}  // namespace engine
