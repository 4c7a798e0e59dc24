#pragma once

#include <string_view>

#include "engine/core/nodes/scene.h"

// The one way a screen reaches another: by name ("splash", "menu", "map", "battle", "hangar",
// "bonus"), never by including it, so screens depend on this registry and not on each other.
// game/app fills it with each screen's own scene factory (game/app/screens.cpp).

// A new scene of the named screen; nullptr for an unknown name, for a screen this build does not
// have, and when the screen's set-up fails.
eng::ScenePtr createScreen(std::string_view name);
