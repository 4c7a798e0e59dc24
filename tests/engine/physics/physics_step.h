#pragma once

namespace eng::physics_test {

// One step of the world: a frame at 60 frames a second.
inline constexpr float kDt = 1.0f / 60.0f;

}  // namespace eng::physics_test
