#pragma once

#include "engine/math/geometry.h"

// Which way a finished swipe points from the pod, and how it changes the pod's speed.
namespace swipe {

inline constexpr int kNoSector = 0;
inline constexpr float kSpeedStep = 100.0f;

// The sector of an angle in degrees (-180 to 180, as atan2 gives it): 1 up-right (0 < a < 90),
// 2 up-left (a >= 90), 3 down-right (-90 < a < 0), 4 down-left (a < -90). Exactly 0 and exactly
// -90 belong to none (kNoSector).
int sectorOfAngle(double degrees);

// The angle in degrees of the line from `from` to `to`, as atan2 gives it.
double angleDegrees(eng::Vec2 from, eng::Vec2 to);

// The speed after a swipe into `sector`: one step faster when it repeats the last sector, back to
// one step otherwise; a swipe into no sector leaves it alone.
float nextSpeed(float speed, int sector, int lastSector);

}  // namespace swipe
