#pragma once

#include <SDL.h>

#include <functional>

#include "engine/math/geometry.h"

namespace eng {
class Director;
}

// What the page's keys and visibility ask of the application.
struct WebInputHooks {
    std::function<void()> onBackground;  // the page is hidden (another tab, the phone locked)
    std::function<void()> onForeground;
    std::function<void()> onToggleFullscreen;  // F11
    std::function<void()> onToggleOverlay;     // F3
};

// Turns the page's events, as SDL reports them, into the game's single touch, as a phone gives
// it: the first finger down is touch 0 and steers; fingers that come while it is down are
// ignored, and lifting it ends the touch even if others stay. The mouse's left button is the
// touch too when no finger is down. The window is `window` points, y up.
class WebInput {
public:
    explicit WebInput(eng::Size window) : window_(window) {}

    // Hands every waiting event to the director and the hooks.
    void pump(eng::Director& director, const WebInputHooks& hooks);
    // Handles one event; exposed for pump's loop.
    void handle(const SDL_Event& e, eng::Director& director, const WebInputHooks& hooks);

private:
    enum class Source { None, Finger, Mouse };

    eng::Vec2 fromFinger(float x, float y) const { return {x * window_.width, (1.0f - y) * window_.height}; }
    eng::Vec2 fromMouse(int x, int y) const {
        return {static_cast<float>(x), window_.height - static_cast<float>(y)};
    }
    void begin(Source source, eng::Vec2 p, eng::Director& director);
    void cancel(eng::Director& director);

    eng::Size window_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;
    bool hidden_ = false;
};
