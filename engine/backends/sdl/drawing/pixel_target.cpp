/*
 * Decides whether pixels may be written directly into the surface behind a software renderer, by
 * comparing the renderer's current state with that surface. Null means the copy has to go through
 * SDL.
 */
#include "engine/backends/sdl/drawing/pixel_target.h"

namespace eng::sdl {

SDL_Surface* PixelTarget::open(SDL_Renderer* renderer) const {
    if (!any() || SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return nullptr;
    // The window's surface is made again after a resize; the renderer fetches the same one.
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return nullptr;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    int outW = 0, outH = 0;
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w ||
        viewport.h != surface->h || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 ||
        outW != surface->w || outH != surface->h)
        return nullptr;
    // Comes last, once the surface is accepted: draws still queued would otherwise run later and
    // cover what the caller writes.
    SDL_RenderFlush(renderer);
    return surface;
}

}  // namespace eng::sdl
