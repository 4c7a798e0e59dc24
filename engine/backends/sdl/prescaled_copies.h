#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// SDL's software renderer draws a scaled copy that reaches past the edge of its target by scaling
// the whole picture into a temporary surface of the whole destination's size, then copying the part
// that shows, every time. For a picture larger than the view (a battle's background, 2.5 times the
// window) that costs more than the rest of the frame. And a large picture drawn tinted or faint
// goes through SDL's generic blitter, which applies the colour to every pixel of every frame. This
// keeps such a picture as a texture while it is drawn at the same size and look: scaled by the same
// call SDL makes, with the tint and transparency applied once as SDL applies them before blending,
// and drawn by a plain unscaled copy (a straight copy when it is opaque). SDL's plain blitters
// round their blending slightly differently from the generic one: a channel may differ by two.
class PrescaledCopies {
public:
    // Draws `from` of `source` into `to` (as SDL_RenderCopyF would, with the texture's blend mode,
    // colour, alpha and scale mode as set) from a kept picture, when SDL would scale it whole and it
    // covers at least the target's area, or it lies in the view, covers at least a quarter of it and
    // is tinted, faint or scaled (not nearest); false when that does not apply (nothing drawn).
    // `source` must stay unchanged while it is kept: a picture file's texture.
    bool copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_FRect& to);
    // Drops every kept picture (their source textures are going away).
    void clear() { kept_.clear(); }
    size_t size() const { return kept_.size(); }
    // Scaled pictures made since creation: drawing one at the same size again makes none.
    unsigned long madeCount() const { return made_; }

private:
    // How the source texture is set to be drawn.
    struct Look {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        bool operator==(const Look&) const = default;
    };
    struct Kept {
        SDL_Texture* source;
        SDL_Rect from;
        int width, height;
        Look look;
        TexturePtr picture;  // scaled, with the look's colour and alpha applied
        bool opaque;
        unsigned long lastUse;
    };
    // Draws on another target for its lifetime; the previous target and its clip come back after.
    struct TargetSwitch {
        TargetSwitch(SDL_Renderer* r, SDL_Texture* target);
        ~TargetSwitch();
        TargetSwitch(const TargetSwitch&) = delete;
        TargetSwitch& operator=(const TargetSwitch&) = delete;
        SDL_Renderer* renderer;
        SDL_Texture* previous;
        SDL_Rect clip{};
        bool clipped = false;
        bool ok = false;
    };
    // A background and its fainter second copy share one; a zoom between two sizes keeps both.
    static constexpr size_t kMaxKept = 2;

    static bool inViewWorthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, int w, int h,
                                   const Look& look);
    const Kept* find(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, int w, int h,
                     const Look& look);
    TexturePtr makeScaled(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, int w, int h);
    static TexturePtr applyLook(SDL_Renderer* renderer, SDL_Texture* scaled, const Look& look);
    static bool isOpaque(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h);

    std::vector<Kept> kept_;
    unsigned long uses_ = 0;
    unsigned long made_ = 0;
};

}  // namespace eng::sdl
