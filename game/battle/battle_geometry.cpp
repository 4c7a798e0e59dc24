/*
 * Stateless aiming and bounds maths: an angle for facing a point, a velocity built from a speed
 * and two points, and the correction that brings a pod back inside its limits.
 */
#include "game/battle/battle_geometry.h"

#include <cmath>

#include "game/battle/arena.h"

namespace battle_geometry {

float facingRotation(float dx, float dy) {
    const float d = dx == 0.0f ? 0.00001f : dx;
    return -std::atan(dy / d) * kDegreesPerRadian;
}

eng::Vec2 velocityToward(float speed, eng::Vec2 from, eng::Vec2 to) {
    const float a = std::atan2(to.y - from.y, to.x - from.x);  // atan2(0, 0) is 0
    return {speed * std::cos(a), speed * std::sin(a)};
}

std::optional<eng::Vec2> arenaClamp(eng::Vec2 p, const PodLimits& limits) {
    // With a right limit of 500, x = 503 comes back as 490; the strict comparisons leave a point
    // exactly on a limit alone.
    constexpr float kInset = 10.0f;
    if (p.x > limits.right) return eng::Vec2{limits.right - kInset, p.y};
    if (p.y > limits.top) return eng::Vec2{p.x, limits.top - kInset};
    if (p.x < limits.left) return eng::Vec2{limits.left + kInset, p.y};
    if (p.y < limits.bottom) return eng::Vec2{p.x, limits.bottom + kInset};
    return std::nullopt;
}

}  // namespace battle_geometry
