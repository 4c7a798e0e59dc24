#pragma once

#include "engine/core/input/keys.h"
#include "engine/math/geometry.h"

// Steering by keys, the d-pad and the sticks: what is held and where it points. The battle turns
// each change into the touch it stands for (battle_controls.cpp).
struct KeySteering {
    // A stick nearer its centre than this counts as at rest.
    static constexpr float kStickDeadZone = 0.35f;
    // A key steers toward a point this fraction of the window's height away from the pod.
    static constexpr float kReachOfHeight = 0.25f;

    enum Held : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

    unsigned held = 0;  // direction keys and d-pad buttons down, as Held bits
    eng::Vec2 leftStick;
    eng::Vec2 rightStick;
    eng::Vec2 direction;  // the unit direction steered toward last; (0, 0) when nothing is held

    // The Held bit of a direction key or d-pad button; 0 for any other key.
    static unsigned bitOf(eng::Key key);
    // Where the held keys point: a unit vector, or (0, 0) when none or opposite ones are held.
    eng::Vec2 keysDirection() const;
    // The stick's direction as a unit vector, or (0, 0) inside the dead zone.
    static eng::Vec2 stickDirection(eng::Vec2 stick);

    // Forgets everything held, for when the keys' ups will not be heard (the battle is paused).
    void release() { *this = KeySteering{}; }
};
