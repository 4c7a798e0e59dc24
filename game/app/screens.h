#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

inline constexpr std::string_view kSplashScreen = "splash";

// A new scene of the named screen ("splash", "menu", "map", "battle", "hangar", "bonus"), made
// by that screen's own scene factory; nullptr for an unknown name and for a screen this build
// does not have.
eng::ScenePtr createScreen(std::string_view name);

// The names a launch may open instead of the splash, in the order the game reaches them.
std::vector<std::string> screenNames();

// Whether this build has the named screen (an unknown name is not built either).
bool screenIsBuilt(std::string_view name);
