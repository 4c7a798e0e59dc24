#pragma once

// Conversions between the engine's points and Box2D's metres. Internal to the physics module.

#include <box2d/b2_math.h>

#include "engine/math/geometry.h"
#include "engine/physics/physics_world.h"

namespace eng {

inline b2Vec2 toMetres(Vec2 points) {
    return {points.x / PhysicsWorld::kPointsPerMetre, points.y / PhysicsWorld::kPointsPerMetre};
}

inline Vec2 toPoints(b2Vec2 metres) {
    return {metres.x * PhysicsWorld::kPointsPerMetre, metres.y * PhysicsWorld::kPointsPerMetre};
}

}  // namespace eng
