#pragma once

#include <array>

#include "engine/math/geometry.h"
#include "engine/resources/sprite_frame.h"

namespace eng::sdl {

// The four corners of a frame's picture, clockwise from its top-left: where each sits in the
// sprite's content box (node space, y up) and which texture pixel it shows (y down, not normalised).
struct FrameQuad {
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> texel;
};

// A trimmed frame sits inside the untrimmed box by its offset; a rotated frame's texels are turned
// back a quarter; flipX mirrors the picture within the whole content box.
FrameQuad frameQuad(const SpriteFrame& frame, bool flipX);

}  // namespace eng::sdl
