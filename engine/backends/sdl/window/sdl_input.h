#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/core/input/keys.h"
#include "engine/math/geometry.h"

namespace eng {
class Director;
}

namespace eng::sdl {

// The engine's key for an SDL key or game-controller button; nullopt for those the engine has no
// name for.
std::optional<Key> keyFromSdl(SDL_Keycode sym);
std::optional<Key> keyFromControllerButton(Uint8 button);

// The gamepads plugged in, opened as they arrive and closed as they leave, their buttons and
// sticks handed to the director. Needs SDL's game-controller subsystem; without it there are none.
// The subsystem starts with start(), not on construction: opening it (device scans, HID probes)
// costs about as long as the rest of a window's start-up, so the window does it after its first
// frame is shown. Gamepads plugged in before then arrive as device-added events all the same.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles a controller event; false for any other event.
    bool handle(const SDL_Event& e, Director& director);
    size_t count() const { return pads_.size(); }
    // Starts SDL's game-controller subsystem (logged when it cannot); later calls do nothing.
    void start();

private:
    struct Close {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, Close> controller;
        Vec2 left, right;
    };

    bool started_ = false;
    bool failed_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace eng::sdl
