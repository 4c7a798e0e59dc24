#pragma once

#include "paint/draw.h"

namespace assetgen {

// The look of one zone: its sky, its nebula and the skin of its monsters.
struct ZonePalette {
    const char* title;  // shown on loading screens and hint cards
    Rgb spaceTop, spaceBottom;
    Rgb nebula[3];
    Rgb accent;  // glows, crystals, highlights
    Rgb skin, skinDark, belly;
    Rgb iris;
    Rgb blood;
    Rgb flesh;
};

// zone in 1..4
const ZonePalette& zonePalette(int zone);

}  // namespace assetgen
