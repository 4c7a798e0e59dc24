#pragma once

#include "engine/math/geometry.h"

namespace eng::sdl {

// Where the game's picture sits in a window of another shape: scaled as large as fits, its aspect
// kept, centred between black bars. SDL places a viewport in whole scaled units, so the corner is
// kept in those units and every mapping goes through the very numbers SDL draws with.
struct Letterbox {
    float scale = 1;   // output pixels per game point
    int x = 0, y = 0;  // the picture's top-left corner, in game points from the output's
    float pixelsPerUnitX = 1, pixelsPerUnitY = 1;  // output pixels per window unit (dense displays)
    Size game;

    // A window position (window units, y down, as mouse events give it) in game points, y up.
    // Positions on the bars map outside the picture, as they are.
    Vec2 toGame(float windowX, float windowY) const;
};

// The fit of a game of `game` points in a window of `windowW` x `windowH` units whose output has
// `outputW` x `outputH` pixels.
Letterbox fitLetterbox(Size game, int windowW, int windowH, int outputW, int outputH);

}  // namespace eng::sdl
