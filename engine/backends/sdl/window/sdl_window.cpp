#include "engine/backends/sdl/window/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/backends/sdl/pictures/png_file.h"
#include "engine/backends/sdl/window/cpu_rasteriser.h"
#include "engine/backends/sdl/window/screenshot_path.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_subsystem_lock.h"

namespace eng::sdl {

namespace {
constexpr int kPacedFramesPerSecond = 60;
constexpr int kEarlyFramesBeforeSleeping = 30;

bool sdlFailed(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}
}  // namespace

SdlWindow::VideoSubsystem::~VideoSubsystem() {
    if (!started) return;
    const std::lock_guard lock(sdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    auto w = std::make_unique<SdlWindow>(Key{});
    std::unique_lock lock(sdlSubsystemLock());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sdlFailed(error, "SDL video");
        return nullptr;
    }
    w->video_.started = true;
    lock.unlock();
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!w->window_) {
        sdlFailed(error, "SDL_CreateWindow");
        return nullptr;
    }
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!driverChosen && !hasGpuDevice()) {
        // Starting GL only to find that it draws on the CPU costs tens of milliseconds and leaves
        // its threads and memory behind.
        logf("window: no graphics device; drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        w->renderer_.reset(
            SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!w->renderer_) {
            logf("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
        } else if (!driverChosen && drawsOnCpu(w->renderer_.get())) {
            // A GL driver that rasterises on the CPU: SDL's blitters into the window system's
            // shared memory cost a fraction of it. A renderer the user asked for is kept.
            logf("window: the GL driver draws on the CPU; drawing in software");
            w->renderer_.reset();
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!w->renderer_) w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!w->renderer_) {
        sdlFailed(error, "SDL_CreateRenderer");
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The software renderer reports vsync but presents at once.
    if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0)
        w->vsync_ =
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // Points in, points out: a dense display, a resized or a fullscreen window scales the same
    // picture.
    w->size_ = {static_cast<float>(options.width), static_cast<float>(options.height)};
    w->applyLetterbox();
    w->backend_ = std::make_unique<SdlRenderer>(w->renderer_.get(), w->size_);
    logf("window: %dx%d, renderer %s%s", options.width, options.height, info.name ? info.name : "?",
         w->vsync_ ? " with vsync" : "");
    if (options.fullscreen) w->toggleFullscreen();
    if (const char* log = std::getenv("PODSTORM_FRAME_LOG")) w->frameLog_.reset(std::fopen(log, "w"));
    return w;
}

void SdlWindow::applyLetterbox() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) {
        pw = ww;
        ph = wh;
    }
    letterbox_ = fitLetterbox(size_, ww, wh, pw, ph);
    // Not SDL's logical size: that would hand us mouse positions rounded to whole points. The
    // viewport is in scaled units, so the scale goes first.
    SDL_RenderSetScale(renderer_.get(), letterbox_.scale, letterbox_.scale);
    const SDL_Rect viewport{letterbox_.x, letterbox_.y, static_cast<int>(size_.width),
                            static_cast<int>(size_.height)};
    SDL_RenderSetViewport(renderer_.get(), &viewport);
}

SdlWindow::~SdlWindow() {
    backend_.reset();  // textures before their renderer
    renderer_.reset();
    window_.reset();
}

bool SdlWindow::pumpEvents(Director& director, const WindowHooks& hooks) {
    // After the first frame: the first picture does not wait for the gamepad scan.
    if (lastPresented_) gamepads_.start();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        applyLetterbox();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        goBackground(director, hooks);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        goForeground(hooks);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !touching_) {
                    touching_ = true;
                    lastTouch_ = toPoint(e.button.x, e.button.y);
                    director.touchBegan(0, lastTouch_);
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_ && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                    lastTouch_ = toPoint(e.motion.x, e.motion.y);
                    director.touchMoved(0, lastTouch_);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                    touching_ = false;
                    lastTouch_ = toPoint(e.button.x, e.button.y);
                    director.touchEnded(0, lastTouch_);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    toggleFullscreen();
                    if (hooks.onFullscreenChanged) hooks.onFullscreenChanged(isFullscreen());
                }
                if (e.key.keysym.sym == SDLK_F12) saveScreenshot(director);
                if (e.key.keysym.sym == SDLK_F3) overlayVisible_ = !overlayVisible_;
                if (auto key = keyFromSdl(e.key.keysym.sym)) {
                    heldKeys_.push_back(*key);
                    director.keyDown(*key);
                }
                break;
            case SDL_KEYUP:
                if (auto key = keyFromSdl(e.key.keysym.sym)) {
                    // Only keys heard going down come up: one held since before the window existed
                    // or across the background is not the game's.
                    auto held = std::find(heldKeys_.begin(), heldKeys_.end(), *key);
                    if (held == heldKeys_.end()) break;
                    heldKeys_.erase(held);
                    director.keyUp(*key);
                }
                break;
            default:
                gamepads_.handle(e, director);
                break;
        }
    }
    return true;
}

void SdlWindow::goBackground(Director& director, const WindowHooks& hooks) {
    if (background_) return;
    background_ = true;
    if (touching_) {
        // The button may come up where we never hear of it.
        touching_ = false;
        director.touchCancelled(0, lastTouch_);
    }
    // Keys let go out of sight are never heard of: they come up now.
    for (eng::Key key : heldKeys_) director.keyUp(key);
    heldKeys_.clear();
    if (hooks.onBackground) hooks.onBackground();
}

void SdlWindow::goForeground(const WindowHooks& hooks) {
    if (!background_) return;
    background_ = false;
    nextFrame_ = 0;  // the pacing grid starts again
    if (hooks.onForeground) hooks.onForeground();
}

bool SdlWindow::waitForEvent(int ms) { return SDL_WaitEventTimeout(nullptr, ms) != 0; }

void SdlWindow::drawFrame(const Director& director) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    backend_->renderFrame(director, {0, 0, 0, 255});
}

void SdlWindow::present(const Director& director) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0) {
        const double ms = static_cast<double>(now - lastPresent_) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        overlay_.frameTime(ms);
        if (frameLog_) std::fprintf(frameLog_.get(), "%.3f\n", ms);
    }
    lastPresent_ = now;
    drawFrame(director);
    if (overlayVisible_) {
        overlay_.draw(*backend_);
        backend_->endFrame();
    }
    SDL_RenderPresent(renderer_.get());
    // The steady clock's own reading, so a timer outside (bench/startup.sh) can set it against
    // the moment it started the program; only when such a timer asks, so players see no line.
    // Straight to stderr, not the log: the log goes into snapshots, which must not differ from run
    // to run.
    if (!lastPresented_ && std::getenv("PODSTORM_REPORT_FIRST_FRAME")) {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "window: first frame presented (steady clock %.3f ms)\n",
                     std::chrono::duration<double, std::milli>(since).count());
    }
    lastPresented_ = &director;
}

void SdlWindow::pace() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / kPacedFramesPerSecond;
    Uint64 now = SDL_GetPerformanceCounter();
    if (vsync_) {
        // Presenting waits for the display. Frames that keep coming much faster than 60 a second
        // mean it does not (a driver ignoring vsync): then pace by sleeping instead.
        const bool early = lastPace_ != 0 && now - lastPace_ < period * 3 / 4;
        earlyFrames_ = early ? earlyFrames_ + 1 : 0;
        lastPace_ = now;
        if (earlyFrames_ < kEarlyFramesBeforeSleeping) return;
        vsync_ = false;
        logf("window: presenting does not wait for vsync; pacing the frames by sleeping");
    }
    // Late by more than a frame (or just starting): begin the grid again from now.
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;
    nextFrame_ += period;
    // Sleep, never spin: a frame that starts up to a millisecond late costs nothing, a spinning core does.
    while (now < nextFrame_) {
        const Uint64 leftMs = (nextFrame_ - now) * 1000 / frequency;
        if (leftMs == 0) break;
        SDL_Delay(static_cast<Uint32>(leftMs));
        now = SDL_GetPerformanceCounter();
    }
}

// Full screen is a borderless window the size of its display, moved and resized by plain requests.
// SDL's desktop fullscreen asks the window manager instead; with none (a bare X server, a kiosk)
// nothing answers, yet SDL takes the window for display-sized from then on: the picture is drawn
// for a size the window does not have, and stays so after switching back.
void SdlWindow::toggleFullscreen() {
    SDL_Window* window = window_.get();
    if (fullscreen_) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        fullscreen_ = false;
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) {
        logf("window: cannot change fullscreen: %s", SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    fullscreen_ = true;
}

bool SdlWindow::isFullscreen() const { return fullscreen_; }

bool SdlWindow::writeBackbuffer(const std::string& path) {
    // The logical viewport in output pixels: the picture without any letterbox bars.
    SDL_Rect viewport{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_.get(), &viewport);
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    const int w = std::max(1, static_cast<int>(static_cast<float>(viewport.w) * sx));
    const int h = std::max(1, static_cast<int>(static_cast<float>(viewport.h) * sy));
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
        logf("window: cannot save the screenshot '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (const std::string why = writePngFile(shot.get(), path); !why.empty()) {
        logf("window: cannot save the screenshot: %s", why.c_str());
        return false;
    }
    return true;
}

bool SdlWindow::screenshot(const std::string& path) {
    if (lastPresented_) drawFrame(*lastPresented_);
    return writeBackbuffer(path);
}

std::string SdlWindow::saveScreenshot(const Director& director) {
    const std::string folder = screenshotFolder();
    if (folder.empty()) {
        logf("window: no folder for screenshots");
        return "";
    }
    const std::string path = newScreenshotPath(folder);
    drawFrame(director);
    if (!writeBackbuffer(path)) return "";
    logf("window: screenshot saved to %s", path.c_str());
    return path;
}

}  // namespace eng::sdl
