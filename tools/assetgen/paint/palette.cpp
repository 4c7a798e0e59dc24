/*
 * Keeps the colours of the four zones in one table and hands out references into it, so callers
 * share the entries. The rows are positional: each follows the field order of ZonePalette, so a
 * field added or moved in that struct needs the same change in all four rows.
 */
#include "paint/palette.h"

#include <algorithm>
#include <array>

namespace assetgen {

const ZonePalette& zonePalette(int zone) {
    static const std::array<ZonePalette, 4> palettes{{
        {"TEAL NEBULA",
         rgb(2, 16, 24),
         rgb(4, 40, 48),
         {rgb(30, 190, 180), rgb(40, 140, 110), rgb(30, 80, 160)},
         rgb(90, 255, 220),
         rgb(70, 190, 130),
         rgb(18, 80, 62),
         rgb(200, 250, 190),
         rgb(255, 220, 60),
         rgb(140, 235, 60),
         rgb(200, 80, 110)},
        {"RED DESERT",
         rgb(26, 6, 4),
         rgb(70, 24, 10),
         {rgb(225, 110, 40), rgb(170, 40, 30), rgb(235, 175, 90)},
         rgb(255, 170, 70),
         rgb(205, 90, 48),
         rgb(100, 32, 16),
         rgb(250, 200, 140),
         rgb(110, 255, 200),
         rgb(190, 16, 20),
         rgb(175, 40, 50)},
        {"ICE CRYSTALS",
         rgb(3, 8, 28),
         rgb(10, 34, 76),
         {rgb(110, 190, 255), rgb(190, 235, 255), rgb(60, 100, 220)},
         rgb(170, 240, 255),
         rgb(130, 190, 240),
         rgb(36, 70, 140),
         rgb(235, 248, 255),
         rgb(255, 70, 120),
         rgb(70, 170, 255),
         rgb(150, 110, 200)},
        {"PURPLE VOID",
         rgb(8, 2, 16),
         rgb(32, 6, 52),
         {rgb(150, 50, 220), rgb(225, 70, 190), rgb(70, 30, 170)},
         rgb(240, 120, 255),
         rgb(150, 70, 205),
         rgb(56, 18, 96),
         rgb(235, 180, 255),
         rgb(120, 255, 110),
         rgb(200, 50, 255),
         rgb(160, 36, 120)},
    }};
    // Zones count from 1, rows from 0. Clamping before the cast sends zone 0 to row 0 and zone 9
    // to row 3; unclamped, zone 0 would become a huge index.
    return palettes[static_cast<std::size_t>(std::clamp(zone, 1, 4) - 1)];
}

}  // namespace assetgen
