#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backends/sdl/drawing/sdl_renderer.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "engine/math/geometry.h"

namespace eng {
class Director;
}

namespace eng::sdl {

// Renders frames into a 32-bit RGBA surface with SDL's software renderer: needs no display, no
// video subsystem, and draws through the same SdlRenderer as the window.
class OffscreenRenderer {
public:
    // Pixels of the surface: one per point, rounded, at least one.
    explicit OffscreenRenderer(Size size);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface or renderer could not be made; error() says why.
    bool ok() const { return backend_ != nullptr; }
    const std::string& error() const { return error_; }

    // Clears to opaque black and draws the director's current frame.
    bool render(const Director& director);
    bool renderToPng(const Director& director, const std::string& path, std::string* error);
    bool savePng(const std::string& path, std::string* error) const;

    // The picture, SDL's orientation (row 0 at the top). Null when !ok().
    SDL_Surface* surface() const { return surface_.get(); }
    SdlRenderer* backend() const { return backend_.get(); }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> backend_;  // destroyed first: its textures belong to renderer_
    std::string error_;
};

}  // namespace eng::sdl
