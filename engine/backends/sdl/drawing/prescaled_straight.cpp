/*
 * Draws kept pictures by writing their pixels straight into the pixel target's rows, bypassing
 * SDL's renderer. Both draw methods work alike: they check size and layout, have makeReadable turn
 * the picture into a streaming texture, open the target, lock the picture, and copy or blend its
 * rows. A false result means nothing was counted in straight_ and the caller has to let SDL draw
 * the picture.
 */
#include "engine/backends/sdl/drawing/pixel_rows.h"
#include "engine/backends/sdl/drawing/prescaled_copies.h"

namespace eng::sdl {

bool PrescaledCopies::drawStraight(SDL_Renderer* renderer, const Kept& flat, const SDL_FRect& to) {
    if (!pixelTarget_.any() || !flat.opaque) return false;
    // The reference must point at an element of kept_ itself, since its address gives the index; a
    // copy of a Kept would give a meaningless one.
    Kept& kept = kept_[static_cast<size_t>(&flat - kept_.data())];
    if (++kept.drawn < 2) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(kept.picture.get(), &format, nullptr, &w, &h) != 0) return false;
    // SDL's own copy, unscaled: the destination truncated to whole pixels, the same size.
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    // Sizes are compared after truncation: a width of 640.9 matches a picture 640 wide, 639.9 does
    // not.
    if (static_cast<int>(to.w) != w || static_cast<int>(to.h) != h) return false;
    if (!makeReadable(renderer, kept.picture)) return false;
    SDL_Surface* target = pixelTarget_.open(renderer);
    // copyRows is given no pixel format for the source, so both sides must already share one
    // layout.
    if (!target || target->format->format != format) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(kept.picture.get(), nullptr, &pixels, &pitch) != 0) return false;
    copyRows({pixels, pitch, w, h}, target, x, y);
    SDL_UnlockTexture(kept.picture.get());
    ++straight_;
    return true;
}

bool PrescaledCopies::drawSmallStraight(SDL_Renderer* renderer, Small& kept, const SDL_FRect& to,
                                        SDL_BlendMode blend) {
    if (!pixelTarget_.any() || blend != SDL_BLENDMODE_BLEND) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(kept.picture.get(), &format, nullptr, &w, &h) != 0) return false;
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    if (static_cast<int>(to.w) != w || static_cast<int>(to.h) != h) return false;
    // An opaque one is in the target's layout and copied; a see-through one SDL blends per pixel.
    if (!kept.opaque && format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (!makeReadable(renderer, kept.picture)) return false;
    SDL_Surface* target = pixelTarget_.open(renderer);
    // The whole picture must lie inside the target: 100 wide at x = 1200 ends at 1300, so a target
    // 1280 wide leaves it to SDL. An x of -0.5 has become 0 above and passes.
    if (!target || x < 0 || y < 0 || x + w > target->w || y + h > target->h) return false;
    if (kept.opaque && target->format->format != format) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(kept.picture.get(), nullptr, &pixels, &pitch) != 0) return false;
    const PixelView view{pixels, pitch, w, h};
    bool drawn = true;
    if (kept.opaque) {
        copyRows(view, target, x, y);
    } else {
        // Blending can decline too; the picture is still unlocked below before false is returned.
        drawn = blendAlphaRows(view, target, x, y);
    }
    SDL_UnlockTexture(kept.picture.get());
    if (drawn) ++straight_;
    return drawn;
}

bool PrescaledCopies::makeReadable(SDL_Renderer* renderer, TexturePtr& picture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(picture.get(), &format, &access, &w, &h) != 0) return false;
    // Conversion therefore happens once per picture; later calls stop here.
    if (access == SDL_TEXTUREACCESS_STREAMING) return true;
    // SDL's software renderer keeps a streaming texture's pixels in memory and locks them in place.
    TexturePtr readable(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!readable || SDL_LockTexture(readable.get(), nullptr, &pixels, &pitch) != 0) return false;
    bool read = false;
    {
        // The inner block puts the previous render target back before the picture, which is the
        // target meanwhile, is replaced below.
        const TargetSwitch from(renderer, picture.get());
        read = from.ok && SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
    }
    SDL_UnlockTexture(readable.get());
    if (!read) return false;
    // The picture's own settings go with it: a turned copy draws it with the source's.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(picture.get(), &blend);
    SDL_GetTextureScaleMode(picture.get(), &mode);
    SDL_SetTextureBlendMode(readable.get(), blend);
    SDL_SetTextureScaleMode(readable.get(), mode);
    // Each failure above returns before this, leaving the old picture in place. Raw pointers taken
    // from it earlier are stale from here on.
    picture = std::move(readable);
    return true;
}

}  // namespace eng::sdl
