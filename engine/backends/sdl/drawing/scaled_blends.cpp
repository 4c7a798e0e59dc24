/*
 * Draws scaled, tinted or faint copies of ARGB8888 textures from results kept between frames. Two
 * maps share one byte budget and one frame counter: draw() blends kept pixel arrays straight into
 * the pixel target, while turnSource() hands out kept textures for turned copies. On a miss both
 * go through scaleInto(), which borrows the source texture's settings and puts them back. Keys
 * hold the source's bare pointer, so forget() has to come before that texture is destroyed, and
 * beginFrame() once a frame lets idle entries age out.
 */
#include "engine/backends/sdl/drawing/scaled_blends.h"

#include <algorithm>
#include <functional>

#include "engine/backends/sdl/drawing/pixel_rows.h"
#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// Hashes the same fields that Key's equality compares, so equal keys meet in one bucket. Colour
// and alpha are in neither, which lets a fading picture find the same entry at each step.
size_t ScaledBlends::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.source);
    for (const int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height, static_cast<int>(k.mode)})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

bool ScaledBlends::draw(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                        const SDL_FRect& to) {
    if (!target_.any()) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Modulation m;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    Uint32 format = 0;
    if (SDL_GetTextureBlendMode(source, &blend) != 0 ||
        SDL_GetTextureColorMod(source, &m.r, &m.g, &m.b) != 0 || SDL_GetTextureAlphaMod(source, &m.a) != 0 ||
        SDL_GetTextureScaleMode(source, &mode) != 0 ||
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0)
        return false;
    if ((blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Drawn plain, SDL blends with its per-pixel alpha blitter, which rounds its own way.
    const bool plain = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255 && blend == SDL_BLENDMODE_BLEND;
    m.add = blend == SDL_BLENDMODE_ADD;
    // SDL's software renderer truncates the destination to whole pixels; the pixel target draws
    // one pixel a point.
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    const int w = static_cast<int>(to.w), h = static_cast<int>(to.h);
    // The casts cut towards zero: a width of 20.9 draws 20 pixels, and one of 0.6 becomes 0 and is
    // refused here.
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
    // Nearest scaling samples differently in SDL's one-step scaled blit.
    const bool scaledCopy = w != from.w || h != from.h;
    if (scaledCopy && mode == SDL_ScaleModeNearest) return false;
    // Unscaled and plain, SDL blends the source itself: nothing to save.
    if (plain && !scaledCopy) return false;
    int outW = 0, outH = 0;
    // A copy has to fit whole, as nothing here trims it: 20 pixels at x 790 would end at 810 in an
    // output 800 wide, so it is left to the caller.
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || x + w > outW || y + h > outH) return false;
    // Tried before scaled(), so that no pixels are made when the target cannot be had.
    if (!target_.open(renderer)) return false;
    // An unscaled copy is keyed as nearest whatever the texture's mode, so one entry serves all
    // modes.
    const Scaled* kept = scaled(renderer, {source, from, w, h, scaledCopy ? mode : SDL_ScaleModeNearest});
    if (!kept) return false;
    // Opened again because a miss in scaled() switches render targets and draws in between.
    SDL_Surface* surface = target_.open(renderer);
    const PixelView view{kept->pixels.data(), w * 4, w, h};
    if (!surface || !(plain ? blendAlphaRows(view, surface, x, y) : blendRows(view, surface, x, y, m)))
        return false;
    ++drawn_;
    return true;
}

// Finds the kept pixels for a key or makes them; null leaves the caller to draw another way. The
// pointer holds until the entry is erased, since adding to an unordered_map does not move its
// elements.
const ScaledBlends::Scaled* ScaledBlends::scaled(SDL_Renderer* renderer, const Key& key) {
    auto kept = kept_.find(key);
    if (kept == kept_.end()) {
        const size_t bytes = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
        // Nothing is evicted to make room. Pictures of 256 x 256 take 262144 bytes each, so
        // sixteen fill the budget exactly and a seventeenth is refused until others go.
        if (bytes_ + bytes > kBytes) return nullptr;
        std::vector<Uint32> pixels;
        if (!makeScaled(renderer, key, pixels)) return nullptr;
        bytes_ += bytes;
        kept = kept_.emplace(key, Scaled{std::move(pixels), frame_}).first;
    }
    kept->second.lastFrame = frame_;
    return &kept->second;
}

// SDL's own first step: the source with no blending and no colour or alpha change, stretched onto
// a picture of the destination's size that it fills exactly (unscaled: copied).
bool ScaledBlends::makeScaled(SDL_Renderer* renderer, const Key& key, std::vector<Uint32>& pixels) {
    TexturePtr scaled(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        key.width, key.height));
    if (!scaled || !scaleInto(renderer, key, scaled.get())) return false;
    pixels.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
    // scaleInto() leaves the default target set, so the texture must become the target again
    // before its pixels can be read.
    bool read =
        SDL_SetRenderTarget(renderer, scaled.get()) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.width * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    return read;
}

// Called with the window (or surface) as the target and no clip: switching back restores it.
bool ScaledBlends::scaleInto(SDL_Renderer* renderer, const Key& key, SDL_Texture* into) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(key.source, &blend);
    SDL_GetTextureColorMod(key.source, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.source, &a);
    SDL_GetTextureScaleMode(key.source, &mode);
    bool made = SDL_SetRenderTarget(renderer, into) == 0;
    if (made) {
        // No blending replaces the new texture's undefined contents, alpha included, rather than
        // mixing with them.
        SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(key.source, 255, 255, 255);
        SDL_SetTextureAlphaMod(key.source, 255);
        SDL_SetTextureScaleMode(key.source, key.mode);
        const SDL_Rect whole{0, 0, key.width, key.height};
        made = SDL_RenderCopy(renderer, key.source, &key.from, &whole) == 0;
        SDL_RenderFlush(renderer);  // the copy reads the source's settings when it runs
    }
    // Runs after a failure too, so the caller finds the target and the source's settings as they
    // were.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(key.source, blend);
    SDL_SetTextureColorMod(key.source, r, g, b);
    SDL_SetTextureAlphaMod(key.source, a);
    SDL_SetTextureScaleMode(key.source, mode);
    return made;
}

// The texture returned stays owned by the map and must not be destroyed or kept by the caller: a
// later beginFrame(), forget() or clear() may free it.
SDL_Texture* ScaledBlends::turnSource(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                                      int w, int h) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    Uint32 format = 0;
    // Another render target is refused because scaleInto() ends by selecting the default one,
    // which would redirect the caller's drawing.
    if (w <= 0 || h <= 0 || SDL_GetRenderTarget(renderer) || SDL_GetTextureBlendMode(source, &blend) != 0 ||
        SDL_GetTextureColorMod(source, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(source, &a) != 0 ||
        SDL_GetTextureScaleMode(source, &mode) != 0 ||
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    // With these the colour and alpha are applied after the turn, as with the source.
    if ((blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) || format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    const Key key{source, from, w, h, mode};
    auto kept = turnable_.find(key);
    if (kept == turnable_.end()) {
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        if (bytes_ + bytes > kBytes) return nullptr;
        SDL_Rect clip{};
        // Unlike draw(), this may be called under a clip, so it is saved here and set again
        // whether or not the picture was made.
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        if (clipped) SDL_RenderGetClipRect(renderer, &clip);
        TexturePtr picture(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        const bool made = picture && scaleInto(renderer, key, picture.get());
        if (clipped) SDL_RenderSetClipRect(renderer, &clip);
        if (!made) return nullptr;
        bytes_ += bytes;
        kept = turnable_.emplace(key, Turnable{std::move(picture), frame_}).first;
    }
    kept->second.lastFrame = frame_;
    SDL_Texture* picture = kept->second.picture.get();
    // The look is not part of the key apart from the scale mode, so it is copied from the source
    // on each call, for a found picture as well as a new one.
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_SetTextureScaleMode(picture, mode);
    return picture;
}

// Sweeps every 30th frame, so an entry goes 61 to 90 frames after its last use: last drawn in
// frame 59 it goes at 120, last drawn in frame 60 it stays until 150.
void ScaledBlends::beginFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    std::erase_if(kept_, [&](const auto& k) {
        if (k.second.lastFrame + kKeepFrames >= frame_) return false;
        bytes_ -= k.second.pixels.size() * 4;
        return true;
    });
    std::erase_if(turnable_, [&](const auto& k) {
        if (k.second.lastFrame + kKeepFrames >= frame_) return false;
        // A texture does not carry its byte count here, so the key's size gives back exactly what
        // turnSource() added.
        bytes_ -= static_cast<size_t>(k.first.width) * static_cast<size_t>(k.first.height) * 4;
        return true;
    });
}

// Without this, a new texture created at the same address could match the old one's entries and
// show its pixels.
void ScaledBlends::forget(SDL_Texture* source) {
    std::erase_if(kept_, [&](const auto& k) {
        if (k.first.source != source) return false;
        bytes_ -= k.second.pixels.size() * 4;
        return true;
    });
    std::erase_if(turnable_, [&](const auto& k) {
        if (k.first.source != source) return false;
        bytes_ -= static_cast<size_t>(k.first.width) * static_cast<size_t>(k.first.height) * 4;
        return true;
    });
}

}  // namespace eng::sdl
