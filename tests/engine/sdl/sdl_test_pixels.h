#pragma once

// Pictures for the tests that compare the renderer's own copies and blends with SDL's: every value
// differs from its neighbours, so a copy off by a pixel, a channel or a rounding step shows.

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"

namespace sdl_test_pixels {

// Every alpha along x (0 and 255 among them), colours differing from pixel to pixel down y; all
// alpha 255 when `opaque`.
inline eng::sdl::SurfacePtr sourcePixels(int w, int h, bool opaque = false) {
    eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7 + y * 31),
                                 static_cast<Uint8>(y * 13 + x * x), static_cast<Uint8>((x ^ y) * 11),
                                 opaque ? 255 : static_cast<Uint8>(x * 255 / (w - 1)));
    }
    return s;
}

// What the copy lands on: colours (and, in ARGB8888, alpha) varying the other way.
inline void paintBackground(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = (static_cast<Uint32>((x * 5 + y) & 0xff) << 24) | (static_cast<Uint32>(255 - x) << 16) |
                     (static_cast<Uint32>((y * 37) & 0xff) << 8) | static_cast<Uint32>((x + y * 3) & 0xff);
    }
}

inline std::vector<Uint8> bytesOf(SDL_Surface* s) {
    const auto* p = static_cast<const Uint8*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
}

}  // namespace sdl_test_pixels
