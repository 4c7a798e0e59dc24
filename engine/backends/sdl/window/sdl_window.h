#pragma once

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/frame_overlay.h"
#include "engine/backends/sdl/drawing/sdl_renderer.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "engine/backends/sdl/window/letterbox.h"
#include "engine/backends/sdl/window/sdl_input.h"
#include "engine/math/geometry.h"

namespace eng {
class Director;
}

namespace eng::sdl {

struct WindowOptions {
    int width = 960, height = 640;  // points: the game's window size whatever the pixel density
    bool fullscreen = false;        // a borderless window covering its display, the picture scaled to fit
    bool resizable = true;          // the picture keeps its aspect between black bars
    std::string title = "Podstorm";
};

// What the application does when the window goes out of sight and comes back.
struct WindowHooks {
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // F11 changed full screen; the argument is the new state.
    std::function<void(bool fullscreen)> onFullscreenChanged;
};

// The game's window: SDL video, a window, its renderer (accelerated with vsync, else software)
// drawing the game's points letterboxed into whatever size the window has, the mouse standing in
// for a touch, and the keyboard and gamepads (plugged in and out while it runs) as keys and sticks.
// Keys: F11 toggles fullscreen, F12 saves a screenshot, F3 toggles the frame-time overlay; the
// others the engine names go to the director.
class SdlWindow {
    struct Key {};  // only open() makes windows

public:
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error);
    explicit SdlWindow(Key) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles the events waiting; false once the user has closed the window. The left mouse
    // button is touch 0: down, drag and up are its began, moved and ended, in window points with
    // y up. Minimising or losing focus calls onBackground (a touch in progress is cancelled);
    // coming back calls onForeground; each once per change. Keys and gamepad buttons become the
    // director's key events (a key held down is one press), sticks its stick events.
    bool pumpEvents(Director& director, const WindowHooks& hooks);
    // Sleeps until an event arrives or `ms` pass, for when the frame loop is stopped; true if one came.
    bool waitForEvent(int ms);
    // Clears to black, draws the director's frame (and the overlay) and shows it.
    void present(const Director& director);
    // Holds the loop to 60 frames a second when presenting does not wait for the display's vsync
    // (no vsync, the software renderer, or a driver that ignores it).
    void pace();

    // Draws the frame last presented again and writes it to a PNG.
    bool screenshot(const std::string& path);
    // F12: a screenshot in the pictures folder, logged; returns its path, "" when it failed.
    std::string saveScreenshot(const Director& director);

    void toggleFullscreen();
    bool isFullscreen() const;
    void setOverlayVisible(bool visible) { overlayVisible_ = visible; }
    bool overlayVisible() const { return overlayVisible_; }
    const FrameOverlay& overlay() const { return overlay_; }
    bool hasVsync() const { return vsync_; }
    bool isInBackground() const { return background_; }

    // The game's size in points; the window itself may have any size.
    Size size() const { return size_; }
    const Letterbox& letterbox() const { return letterbox_; }
    size_t gamepadCount() const { return gamepads_.count(); }
    SDL_Window* sdlWindow() const { return window_.get(); }
    SdlRenderer& renderer() { return *backend_; }

private:
    // Quits the video subsystem after every SDL object below is gone.
    struct VideoSubsystem {
        bool started = false;
        ~VideoSubsystem();
    };

    void drawFrame(const Director& director);
    bool writeBackbuffer(const std::string& path);
    void goBackground(Director& director, const WindowHooks& hooks);
    void goForeground(const WindowHooks& hooks);
    // Fits the picture to the window's present size; SDL's own viewport is reset on every resize.
    void applyLetterbox();
    Vec2 toPoint(int x, int y) const {
        return letterbox_.toGame(static_cast<float>(x), static_cast<float>(y));
    }

    VideoSubsystem video_;
    Gamepads gamepads_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> backend_;
    Size size_;
    Letterbox letterbox_;
    bool vsync_ = false;
    bool fullscreen_ = false;
    SDL_Rect windowed_{};  // where the window was before going full screen
    bool background_ = false;
    bool touching_ = false;
    std::vector<eng::Key> heldKeys_;  // released for the game when the window goes out of sight
    Vec2 lastTouch_;
    bool overlayVisible_ = false;
    FrameOverlay overlay_;
    Uint64 lastPresent_ = 0;
    // With PODSTORM_FRAME_LOG=FILE, the time between presents, one line a frame in milliseconds,
    // for a benchmark outside (dropped frames, stalls); players see nothing.
    struct FileClose {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileClose> frameLog_;
    Uint64 nextFrame_ = 0;  // performance-counter tick the paced loop waits for
    Uint64 lastPace_ = 0;
    int earlyFrames_ = 0;  // frames in a row that vsync did not hold back
    const Director* lastPresented_ = nullptr;
};

}  // namespace eng::sdl
