/*
 * Maps keys and stick positions to unit directions. Arrows, WASD and the d-pad share four bits,
 * which keysDirection sums, while stickDirection turns a reading inside the dead zone into rest.
 */
#include "game/battle/controls/key_steering.h"

#include <cmath>

namespace {
eng::Vec2 unit(eng::Vec2 v) {
    const float length = std::hypot(v.x, v.y);
    // Opposite keys sum to (0, 0), and dividing by that length would give NaN.
    if (length == 0) return {};
    return {v.x / length, v.y / length};
}
}  // namespace

unsigned KeySteering::bitOf(eng::Key key) {
    switch (key) {
        case eng::Key::Left:
        case eng::Key::A:
        case eng::Key::PadLeft:
            return kLeft;
        case eng::Key::Right:
        case eng::Key::D:
        case eng::Key::PadRight:
            return kRight;
        case eng::Key::Up:
        case eng::Key::W:
        case eng::Key::PadUp:
            return kUp;
        case eng::Key::Down:
        case eng::Key::S:
        case eng::Key::PadDown:
            return kDown;
        default:
            return 0;
    }
}

eng::Vec2 KeySteering::keysDirection() const {
    eng::Vec2 d;
    if (held & kLeft) d.x -= 1;
    if (held & kRight) d.x += 1;
    if (held & kUp) d.y += 1;
    if (held & kDown) d.y -= 1;
    // Left with Up sums to (-1, 1) and becomes about (-0.71, 0.71), so a diagonal reaches no
    // farther than a straight direction.
    return unit(d);
}

eng::Vec2 KeySteering::stickDirection(eng::Vec2 stick) {
    if (std::hypot(stick.x, stick.y) < kStickDeadZone) return {};
    return unit(stick);
}
