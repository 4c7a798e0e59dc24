/*
 * Draws a director's frame into a surface in memory and can write it out as a PNG. The constructor
 * builds surface, renderer and backend in that order, each on the one before; a failure stops it
 * with error_ set and backend_ null, which makes render() and savePng() return false.
 */
#include "engine/backends/sdl/drawing/sdl_offscreen.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/pictures/png_file.h"

namespace eng::sdl {

namespace {
// The cap comes before rounding so the result fits an int; 10.5 gives 11, and 0.3 rounds to 0 and
// is raised to 1.
int pixels(float points) { return std::max(1, static_cast<int>(std::lround(std::min(points, 16384.0f)))); }
}  // namespace

OffscreenRenderer::OffscreenRenderer(Size size) {
    const int w = pixels(size.width), h = pixels(size.height);
    // ARGB8888 is the layout SDL's software blitters have fast paths for.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot create a surface: ") + SDL_GetError();
        return;
    }
    // The renderer draws into the surface's own memory, so the surface must outlive it.
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        error_ = std::string("cannot create a software renderer: ") + SDL_GetError();
        return;
    }
    backend_ =
        std::make_unique<SdlRenderer>(renderer_.get(), Size{static_cast<float>(w), static_cast<float>(h)});
    backend_->setPixelTarget(PixelTarget::ofSurface(surface_.get()));
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::render(const Director& director) {
    if (!ok()) return false;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    backend_->renderFrame(director, {0, 0, 0, 255});
    // SDL may queue draw commands; flushing puts them into the surface before it is read.
    SDL_RenderFlush(renderer_.get());
    return true;
}

bool OffscreenRenderer::savePng(const std::string& path, std::string* error) const {
    if (!ok()) {
        if (error) *error = error_;
        return false;
    }
    // An empty string from the writer means success.
    if (std::string why = writePngFile(surface_.get(), path); !why.empty()) {
        if (error) *error = std::move(why);
        return false;
    }
    return true;
}

bool OffscreenRenderer::renderToPng(const Director& director, const std::string& path, std::string* error) {
    if (!render(director)) {
        if (error) *error = error_;
        return false;
    }
    return savePng(path, error);
}

}  // namespace eng::sdl
