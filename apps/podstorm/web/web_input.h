#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/backends/sdl/window/letterbox.h"
#include "engine/backends/sdl/window/sdl_input.h"
#include "engine/core/input/keys.h"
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
// touch too when no finger is down. The game is `game` points, y up; the canvas on the page may
// have any size, and SDL gives the mouse in the canvas's CSS pixels (its window units), so the
// mouse goes through the same fit as the picture. Keys and gamepads reach the game as they do in
// the desktop window; a key held when the page is hidden comes up then.
class WebInput {
public:
    explicit WebInput(eng::Size game) : game_(game) {}

    // The canvas's size in window units, as SDL has it (it also reports changes as events).
    void setWindowUnits(int width, int height);
    // After the first frame: gamepads need SDL's game-controller subsystem, started then.
    void startGamepads() { gamepads_.start(); }

    // Hands every waiting event to the director and the hooks.
    void pump(eng::Director& director, const WebInputHooks& hooks);
    // Handles one event; exposed for pump's loop.
    void handle(const SDL_Event& e, eng::Director& director, const WebInputHooks& hooks);

private:
    enum class Source { None, Finger, Mouse };

    eng::Vec2 fromFinger(float x, float y) const { return {x * game_.width, (1.0f - y) * game_.height}; }
    eng::Vec2 fromMouse(int x, int y) const {
        return fit_.toGame(static_cast<float>(x), static_cast<float>(y));
    }
    void begin(Source source, eng::Vec2 p, eng::Director& director);
    void cancel(eng::Director& director);
    void keyDown(SDL_Keycode sym, eng::Director& director, const WebInputHooks& hooks);
    void keyUp(SDL_Keycode sym, eng::Director& director);

    eng::Size game_;
    eng::sdl::Letterbox fit_ =
        eng::sdl::fitLetterbox(game_, static_cast<int>(game_.width), static_cast<int>(game_.height),
                               static_cast<int>(game_.width), static_cast<int>(game_.height));
    eng::sdl::Gamepads gamepads_;
    std::vector<eng::Key> heldKeys_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;
    bool hidden_ = false;
};
