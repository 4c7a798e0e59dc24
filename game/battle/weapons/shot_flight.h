#pragma once

#include "engine/math/geometry.h"

namespace shot_flight {

// Seconds each frame of a turret's muzzle flash shows.
constexpr float kMuzzleFrameSeconds = 0.1f;
// Seconds a beam takes to narrow to its drawn width.
constexpr float kBeamShrinkSeconds = 0.1f;

// Seconds a shot needs from `from` to `to`: the distance over the speed cut to a whole number.
// A speed below one point per second arrives at once.
inline float seconds(eng::Vec2 from, eng::Vec2 to, float speed) {
    const int whole = static_cast<int>(speed);
    return whole < 1 ? 0.0f : from.distance(to) / static_cast<float>(whole);
}

inline eng::Vec2 midpoint(eng::Vec2 a, eng::Vec2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Picture width over the length it must span; a zero length counts as a tiny one.
inline float spanRatio(float pictureWidth, float length) {
    constexpr float kShortest = 0.001f;
    return pictureWidth / (length < kShortest ? kShortest : length);
}

}  // namespace shot_flight
