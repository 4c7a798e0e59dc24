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
    Look look;
    SDL_GetTextureBlendMode(source, &look.blend);
    SDL_GetTextureColorMod(source, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(source, &look.a);
    SDL_GetTextureScaleMode(source, &look.mode);
    if (!scalesWhole(renderer, from, to, w, h) && !inViewWorthKeeping(renderer, from, w, h, look))
        return false;
    const Kept* kept = find(renderer, source, from, w, h, look);
    if (!kept) return false;
    // The colours and transparency are in the kept pixels: SDL's plain blitters draw it, and an
    // opaque one is a straight copy.
    SDL_Texture* picture = kept->picture.get();
    const bool opaque = kept->opaque && look.blend == SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(picture, opaque ? SDL_BLENDMODE_NONE : look.blend);
    SDL_RenderCopyF(renderer, picture, nullptr, &to);
    return true;
}

// A picture inside the view, at least a quarter of it, drawn tinted, faint or scaled: SDL's
// generic blitter would apply the colour and scale to every pixel of every frame. Nearest scaling
// is left to SDL, whose one-step scaled blit samples differently from its stretch.
bool PrescaledCopies::inViewWorthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, int w, int h,
                                         const Look& look) {
    if (w <= 0 || h <= 0) return false;
    const bool scaled = w != from.w || h != from.h;
    if (scaled && look.mode == SDL_ScaleModeNearest) return false;
    if (!scaled && look.plain()) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
    return 4L * w * h >= static_cast<long>(outW) * outH;
}

const PrescaledCopies::Kept* PrescaledCopies::find(SDL_Renderer* renderer, SDL_Texture* source,
                                                   const SDL_Rect& from, int w, int h, const Look& look) {
    ++uses_;
    for (Kept& k : kept_) {
        if (k.source == source && SDL_RectEquals(&k.from, &from) && k.width == w && k.height == h &&
            k.look == look) {
            k.lastUse = uses_;
            return &k;
        }
    }
    TexturePtr picture = makeScaled(renderer, source, from, w, h);
    if (!picture) return nullptr;
    if (!look.plain()) picture = applyLook(renderer, picture.get(), look);
    if (!picture) return nullptr;
    ++made_;
    if (kept_.size() >= kMaxKept) {
        kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                     [](const Kept& x, const Kept& y) { return x.lastUse < y.lastUse; }));
    }
    const bool opaque = isOpaque(renderer, picture.get(), w, h);
    kept_.push_back({source, from, w, h, look, std::move(picture), opaque, uses_});
    return &kept_.back();
}

// The scaled picture with the colour and transparency applied, as SDL applies them to each pixel
// before blending: an unscaled copy with no blending onto a picture of the same size.
TexturePtr PrescaledCopies::applyLook(SDL_Renderer* renderer, SDL_Texture* scaled, const Look& look) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(scaled, &format, nullptr, &w, &h) != 0) return nullptr;
    TexturePtr out(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(scaled, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(scaled, look.a);
    const TargetSwitch into(renderer, out.get());
    if (!into.ok || SDL_RenderCopy(renderer, scaled, nullptr, nullptr) != 0) return nullptr;
    return out;
}

bool PrescaledCopies::isOpaque(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const TargetSwitch into(renderer, picture);
    if (!into.ok ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    return std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xff; });
}

PrescaledCopies::TargetSwitch::TargetSwitch(SDL_Renderer* r, SDL_Texture* target)
    : renderer(r), previous(SDL_GetRenderTarget(r)) {
    // The window's clip comes back with it; another target's must be set again (scale 1, exact).
    clipped = previous && SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    ok = SDL_SetRenderTarget(r, target) == 0;
}

PrescaledCopies::TargetSwitch::~TargetSwitch() {
    // Switching back runs what was queued on the target.
    SDL_SetRenderTarget(renderer, previous);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

// SDL's own step: the source with no blending and no colour or alpha change, scaled onto a
// picture of the destination's size that it fills exactly.
TexturePtr PrescaledCopies::makeScaled(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                                       int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr scaled(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!scaled) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    bool drawn = false;
    {
        const TargetSwitch into(renderer, scaled.get());
        if (into.ok) {
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            const SDL_Rect whole{0, 0, w, h};
            drawn = SDL_RenderCopy(renderer, source, &from, &whole) == 0;
        }
    }  // the queued copy runs here, with the source as set above
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    return drawn ? std::move(scaled) : nullptr;
}

}  // namespace eng::sdl
