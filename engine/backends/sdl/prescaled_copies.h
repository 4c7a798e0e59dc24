#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// SDL's software renderer draws a scaled copy that reaches past the edge of its target by scaling
// the whole picture into a temporary surface of the whole destination's size, then copying the part
// that shows, every time. For a picture larger than the view (a battle's background, 2.5 times the
// window) that costs more than the rest of the frame. This keeps that scaled picture as a texture
// while the picture is drawn at the same size: made by the same scaling SDL does (the same call onto
// a target of that size) and drawn by the same unscaled copy, so the pixels stay the same.
class PrescaledCopies {
public:
    // Draws `from` of `source` into `to` (as SDL_RenderCopyF would, with the texture's blend mode,
    // colour, alpha and scale mode as set) from a kept scaled picture, when SDL would scale it whole
    // and it covers at least the target's area; false when that does not apply (nothing drawn).
    // `source` must stay unchanged while it is kept: a picture file's texture.
    bool copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_FRect& to);
    // Drops every kept picture (their source textures are going away).
    void clear() { kept_.clear(); }
    size_t size() const { return kept_.size(); }
    // Scaled pictures made since creation: drawing one at the same size again makes none.
    unsigned long madeCount() const { return made_; }

private:
    struct Kept {
        SDL_Texture* source;
        SDL_Rect from;
        int width, height;
        SDL_ScaleMode mode;
        TexturePtr scaled;
        unsigned long lastUse;
    };
    // A background and its fainter second copy share one; a zoom between two sizes keeps both.
    static constexpr size_t kMaxKept = 2;

    const Kept* find(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, int w, int h);
    TexturePtr makeScaled(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, int w, int h);

    std::vector<Kept> kept_;
    unsigned long uses_ = 0;
    unsigned long made_ = 0;
};

}  // namespace eng::sdl
