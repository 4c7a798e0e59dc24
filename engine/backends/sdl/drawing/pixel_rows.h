#pragma once

#include <SDL.h>

namespace eng::sdl {

// 32-bit pixels in memory: `pitch` bytes a row.
struct PixelView {
    const void* pixels;
    int pitch;
    int w, h;
};

// Copies `from` whole onto `to` with its top-left corner at (x, y), cut at the surface's edges:
// what SDL_BlitSurface does for two surfaces of the same 32-bit layout with no blending, row by
// row with the C library's memcpy.
void copyRows(const PixelView& from, SDL_Surface* to, int x, int y);

}  // namespace eng::sdl
