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

namespace eng::sdl {

// How a picture is blended: its colour and alpha multiplied by these, then blended over (or, with
// `add`, added to) what is there.
struct Modulation {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool add = false;
};

// Blends `from` (ARGB8888, not premultiplied) whole onto `to` (ARGB8888 or RGB888) with its
// top-left corner at (x, y), which must lie wholly inside it: the same pixels as SDL's generic
// blitter (the integer steps of SDL_Blit_ARGB8888_*_Modulate_Blend and _Add), in a loop the
// compiler can vectorise. False when `to` has another layout (nothing drawn).
bool blendRows(const PixelView& from, SDL_Surface* to, int x, int y, Modulation m);

}  // namespace eng::sdl

namespace eng::sdl {

// Blends `from` (ARGB8888, not premultiplied) whole onto `to` (ARGB8888 or RGB888) at (x, y),
// wholly inside it, with the steps of SDL's per-pixel alpha blitter on x86 (BlitRGBtoRGBPixelAlphaMMX:
// a clear pixel leaves the target, an opaque one replaces it, others mix with a shift by 8), four
// pixels at a time. False (nothing drawn) where SDL blends with other steps: another layout, or a
// build without SSE2, whose SDL has no MMX blitter either.
bool blendAlphaRows(const PixelView& from, SDL_Surface* to, int x, int y);

}  // namespace eng::sdl
