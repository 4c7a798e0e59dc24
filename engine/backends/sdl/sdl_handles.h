/*
 * Ties each kind of SDL object to the call that frees it, for use in unique_ptr. SDL destroys a
 * renderer's textures along with the renderer, so a TexturePtr must be released before the
 * RendererPtr it came from.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace eng::sdl {

// Owning handles for the SDL objects the backend creates.
struct DestroyTexture {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct DestroyRenderer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct DestroyWindow {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;
using RendererPtr = std::unique_ptr<SDL_Renderer, DestroyRenderer>;
using WindowPtr = std::unique_ptr<SDL_Window, DestroyWindow>;

}  // namespace eng::sdl
