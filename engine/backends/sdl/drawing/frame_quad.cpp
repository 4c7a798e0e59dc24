#include "engine/backends/sdl/drawing/frame_quad.h"

namespace eng::sdl {

FrameQuad frameQuad(const SpriteFrame& frame, bool flipX) {
    const float w = frame.rect.size.width, h = frame.rect.size.height;
    const float boxW = frame.originalSize.width, boxH = frame.originalSize.height;
    // The offset moves the trimmed rectangle's centre away from the box centre (y up).
    const float left = (boxW - w) / 2 + frame.offset.x;
    const float bottom = (boxH - h) / 2 + frame.offset.y;
    const float x0 = frame.rect.origin.x, y0 = frame.rect.origin.y;
    // Picture coordinates (u, v), v counted down from the picture's top.
    constexpr std::array<Vec2, 4> kCorners = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    FrameQuad q;
    for (size_t i = 0; i < 4; ++i) {
        const float u = kCorners[i].x * w, v = kCorners[i].y * h;
        const float x = left + u;
        q.position[i] = {flipX ? boxW - x : x, bottom + h - v};
        // Stored a quarter turn clockwise: (u, v) lives at (x0 + h - v, y0 + u).
        q.texel[i] = frame.rotated ? Vec2{x0 + h - v, y0 + u} : Vec2{x0 + u, y0 + v};
    }
    return q;
}

}  // namespace eng::sdl
