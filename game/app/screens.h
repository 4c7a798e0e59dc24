#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/nodes/scene.h"
#include "game/common/screen_registry.h"

namespace eng {
class Director;
}

inline constexpr std::string_view kSplashScreen = "splash";

// Opens the named screen as a launch's first: run as the first scene, or, for a screen the game
// only shows over another (the bonus stage over a battle), that one run first and the screen
// pushed over it as the game pushes it. False when a scene cannot be made.
bool openScreen(eng::Director& director, std::string_view name);

// The names a launch may open instead of the splash, in the order the game reaches them.
std::vector<std::string> screenNames();

// Whether this build has the named screen (an unknown name is not built either).
bool screenIsBuilt(std::string_view name);
