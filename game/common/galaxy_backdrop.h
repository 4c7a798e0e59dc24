#pragma once

#include <memory>

#include "engine/core/nodes/sprite.h"
#include "engine/math/geometry.h"

// The dimmed galaxy picture behind the main menu, the zone map and the hangar: stretched by the
// screen's scale factors and centred in the window. The screen adds it beneath everything else.
std::shared_ptr<eng::Sprite> galaxyBackdrop(eng::Size window);
