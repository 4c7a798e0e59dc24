#include "engine/backends/sdl/prescaled_copies.h"

#include <algorithm>

namespace eng::sdl {

namespace {

// Whether SDL's software renderer takes its scale-everything path for this copy: a scaled
// destination (in target pixels: SDL multiplies by the render scale and truncates) that reaches
// past the target. The viewport's offset is known here only within a pixel or so of the render
// scale, so copies that close to an edge are left to SDL.
bool scalesWhole(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_FRect& to, int w, int h) {
    if (w <= 0 || h <= 0 || (w == from.w && h == from.h)) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
    // Only pictures that cover the target's area: they are the costly ones, and few.
    if (static_cast<long>(w) * h < static_cast<long>(outW) * outH) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const float x = static_cast<float>(viewport.x) * sx + static_cast<float>(static_cast<int>(to.x * sx));
    const float y = static_cast<float>(viewport.y) * sy + static_cast<float>(static_cast<int>(to.y * sy));
    const float margin = 2 * std::max(sx, sy) + 2;
    return x < -margin || y < -margin || x + static_cast<float>(w) > static_cast<float>(outW) + margin ||
           y + static_cast<float>(h) > static_cast<float>(outH) + margin;
}

}  // namespace

bool PrescaledCopies::copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                           const SDL_FRect& to) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The destination's size in target pixels, as SDL computes it.
    const int w = static_cast<int>(to.w * sx), h = static_cast<int>(to.h * sy);
    if (!scalesWhole(renderer, from, to, w, h)) return false;
    const Kept* kept = find(renderer, source, from, w, h);
    if (!kept) return false;
    SDL_Texture* scaled = kept->scaled.get();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // SDL gives its temporary picture the source's blend mode and colours, then copies it unscaled.
    SDL_SetTextureBlendMode(scaled, blend);
    SDL_SetTextureColorMod(scaled, r, g, b);
    SDL_SetTextureAlphaMod(scaled, a);
    SDL_RenderCopyF(renderer, scaled, nullptr, &to);
    return true;
}

const PrescaledCopies::Kept* PrescaledCopies::find(SDL_Renderer* renderer, SDL_Texture* source,
                                                   const SDL_Rect& from, int w, int h) {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &mode);
    ++uses_;
    for (Kept& k : kept_) {
        if (k.source == source && SDL_RectEquals(&k.from, &from) && k.width == w && k.height == h &&
            k.mode == mode) {
            k.lastUse = uses_;
            return &k;
        }
    }
    TexturePtr scaled = makeScaled(renderer, source, from, w, h);
    if (!scaled) return nullptr;
    ++made_;
    if (kept_.size() >= kMaxKept) {
        kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                     [](const Kept& x, const Kept& y) { return x.lastUse < y.lastUse; }));
    }
    kept_.push_back({source, from, w, h, mode, std::move(scaled), uses_});
    return &kept_.back();
}

// SDL's own step: the source with no blending and no colour or alpha change, scaled onto a
// picture of the destination's size that it fills exactly.
TexturePtr PrescaledCopies::makeScaled(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                                       int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr scaled(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!scaled) return nullptr;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // The window's clip comes back with it; another target's must be set again (scale 1, exact).
    SDL_Rect clip{};
    const bool clipped = previous && SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);

    bool drawn = false;
    if (SDL_SetRenderTarget(renderer, scaled.get()) == 0) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        const SDL_Rect whole{0, 0, w, h};
        drawn = SDL_RenderCopy(renderer, source, &from, &whole) == 0;
    }
    // Switching back runs the queued copy, with the source as set above.
    SDL_SetRenderTarget(renderer, previous);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    return drawn ? std::move(scaled) : nullptr;
}

}  // namespace eng::sdl
