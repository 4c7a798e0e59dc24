#include "engine/backends/sdl/drawing/pixel_rows.h"
#include "engine/backends/sdl/drawing/prescaled_copies.h"

namespace eng::sdl {

bool PrescaledCopies::drawStraight(SDL_Renderer* renderer, const Kept& flat, const SDL_FRect& to) {
    if (!pixelTarget_.any() || !flat.opaque) return false;
    Kept& kept = kept_[static_cast<size_t>(&flat - kept_.data())];
    if (++kept.drawn < 2) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(kept.picture.get(), &format, nullptr, &w, &h) != 0) return false;
    // SDL's own copy, unscaled: the destination truncated to whole pixels, the same size.
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    if (static_cast<int>(to.w) != w || static_cast<int>(to.h) != h) return false;
    if (!makeReadable(renderer, kept)) return false;
    SDL_Surface* target = pixelTarget_.open(renderer);
    if (!target || target->format->format != format) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(kept.picture.get(), nullptr, &pixels, &pitch) != 0) return false;
    copyRows({pixels, pitch, w, h}, target, x, y);
    SDL_UnlockTexture(kept.picture.get());
    ++straight_;
    return true;
}

bool PrescaledCopies::makeReadable(SDL_Renderer* renderer, Kept& kept) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(kept.picture.get(), &format, &access, &w, &h) != 0) return false;
    if (access == SDL_TEXTUREACCESS_STREAMING) return true;
    // SDL's software renderer keeps a streaming texture's pixels in memory and locks them in place.
    TexturePtr readable(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!readable || SDL_LockTexture(readable.get(), nullptr, &pixels, &pitch) != 0) return false;
    bool read = false;
    {
        const TargetSwitch from(renderer, kept.picture.get());
        read = from.ok && SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
    }
    SDL_UnlockTexture(readable.get());
    if (!read) return false;
    kept.picture = std::move(readable);
    return true;
}

}  // namespace eng::sdl
