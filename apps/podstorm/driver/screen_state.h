#pragma once

#include <string>

namespace eng {
class Director;
class Scene;
class StateSource;
}  // namespace eng

// The class name a scene shows in snapshots: that of its screen layer, else of the scene.
std::string screenClassName(const eng::Scene& scene);
// The running screen's state, or nullptr when it shows none.
eng::StateSource* runningStateSource(const eng::Director& director);
