/*
 * Fits a game's picture into an output of another shape, and maps window positions back through
 * the same scale and rounded corner.
 */
#include "engine/backends/sdl/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

Vec2 Letterbox::toGame(float windowX, float windowY) const {
    const float px = windowX * pixelsPerUnitX, py = windowY * pixelsPerUnitY;
    // The corner is in game points, so the scale is divided out before subtracting.
    const float gx = px / scale - static_cast<float>(x);
    const float gyDown = py / scale - static_cast<float>(y);
    return {gx, game.height - gyDown};
}

Letterbox fitLetterbox(Size game, int windowW, int windowH, int outputW, int outputH) {
    Letterbox box;
    box.game = game;
    if (game.width <= 0 || game.height <= 0 || outputW <= 0 || outputH <= 0) return box;
    box.scale = std::min(static_cast<float>(outputW) / game.width, static_cast<float>(outputH) / game.height);
    // A 480x320 game on 1920x1080 pixels gets scale 3.375; x is (568.9 - 480) / 2, rounded to 44,
    // and y is 0.
    box.x = static_cast<int>(std::lround((static_cast<float>(outputW) / box.scale - game.width) / 2));
    box.y = static_cast<int>(std::lround((static_cast<float>(outputH) / box.scale - game.height) / 2));
    if (windowW > 0) box.pixelsPerUnitX = static_cast<float>(outputW) / static_cast<float>(windowW);
    if (windowH > 0) box.pixelsPerUnitY = static_cast<float>(outputH) / static_cast<float>(windowH);
    return box;
}

}  // namespace eng::sdl
