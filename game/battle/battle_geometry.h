#pragma once

#include <optional>

#include "engine/math/geometry.h"

struct PodLimits;

namespace battle_geometry {

inline constexpr float kDegreesPerRadian = 57.29578f;

// The facing rule: -atan(dy / dx) in degrees, with dx = 0 taken as 0.00001 so a point straight
// above or below gives -90 or 90. atan, not atan2: the result stays within [-90, 90] and a
// point on the left is shown by mirroring instead.
float facingRotation(float dx, float dy);
// Whether the facing rule mirrors the node: the point is not to its right.
inline bool facingMirrored(float dx) { return dx <= 0; }

// Velocity of `speed` from `from` toward `to`; a zero-length direction points along +x.
eng::Vec2 velocityToward(float speed, eng::Vec2 from, eng::Vec2 to);

// Where the arena clamp puts a pod at `p`, or nothing when it is inside. Only the first broken
// limit is corrected, in the order right, top, left, bottom, each by 10 points inward.
std::optional<eng::Vec2> arenaClamp(eng::Vec2 p, const PodLimits& limits);

}  // namespace battle_geometry
