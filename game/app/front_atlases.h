#pragma once

#include "engine/resources/resources.h"

// The sprite-frame atlases the main menu and the zone map load at set-up.
inline void loadFrontScreenAtlases() {
    for (const char* atlas : {"asset.plist", "bg_star_1.plist", "bg_star_2.plist", "bg_star_3.plist",
                              "shootingstar.plist", "enhancedWeapons.plist"})
        eng::resources().addSpriteFramesFromFile(atlas);
}
