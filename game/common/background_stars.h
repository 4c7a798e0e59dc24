#pragma once

#include "engine/math/geometry.h"

namespace eng {
class Node;
}

// The dim twinkling stars behind the main menu and the zone map: about one every 2 s, each
// living 5 to 20 s, at a random spot kept two star sizes away from the window's edges.
namespace background_stars {

inline constexpr eng::Color3B kStarColor{96, 96, 96};
inline constexpr float kFrameSeconds = 0.15f;
inline constexpr int kKinds = 3;

// When `now` is past `nextStarMs`: adds one star to `parent` (default z-order), sets the next
// time 1 to 3 s after `now` and returns true. Otherwise changes nothing and returns false.
bool spawnIfDue(eng::Node& parent, eng::Size window, double now, double& nextStarMs);

}  // namespace background_stars
