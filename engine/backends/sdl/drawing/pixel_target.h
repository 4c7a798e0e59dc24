#pragma once

#include <SDL.h>

namespace eng::sdl {

// The surface SDL's software renderer draws into, for the few copies written into its pixels
// directly (a row copy with the C library's memcpy instead of SDL's 8-byte one, or a blend loop
// for the common case). Open only while drawing lands there one pixel a point from the top-left
// corner: no other target, no scale, no viewport offset, no clip.
class PixelTarget {
public:
    PixelTarget() = default;  // none: everything goes through SDL
    // A software renderer made on `surface` (SDL_CreateSoftwareRenderer).
    static PixelTarget ofSurface(SDL_Surface* surface) {
        PixelTarget t;
        t.surface_ = surface;
        return t;
    }
    // A window's software renderer, which draws into the window's own surface.
    static PixelTarget ofWindow(SDL_Window* window) {
        PixelTarget t;
        t.window_ = window;
        return t;
    }
    bool any() const { return surface_ || window_; }
    // The surface to write into now, after what SDL still has queued is drawn; null when drawing
    // does not land there as it is.
    SDL_Surface* open(SDL_Renderer* renderer) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
};

}  // namespace eng::sdl
