/*
 * Composes a stack of stretched layers into one texture on a worker thread, through SDL surfaces
 * wrapped round raw pixel memory, so the thread itself makes no renderer calls. start() does the
 * renderer's part on the calling thread: it checks the sources, obtains and locks the picture,
 * then launches run(). That writes the pixels, leaves its verdict in ok_ and raises done_.
 * finish() joins, unlocks and hands the picture over; the source textures must stay alive and
 * unchanged until the thread has ended.
 */
#include "engine/backends/sdl/drawing/background_flattening.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace eng::sdl {

namespace {

// The pixels of a streaming texture of the software renderer: its own surface's, which stay where
// they are while the texture lives (locking and unlocking it moves nothing).
bool pixelsOf(SDL_Texture* texture, void*& pixels, int& pitch, int& w, int& h) {
    Uint32 format = 0;
    int access = 0;
    // The format is fixed because run() wraps these pixels as ARGB8888 without asking again.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Locked just to learn the address and pitch, which run() goes on using after the unlock.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace

std::unique_ptr<BackgroundFlattening> BackgroundFlattening::start(SDL_Renderer* renderer,
                                                                  const std::vector<Layer>& layers, int w,
                                                                  int h, bool overClear, SDL_Color clear,
                                                                  Uint32 format, TexturePtr reuse) {
    SDL_RendererInfo info{};
    if (layers.empty() || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return nullptr;
    std::unique_ptr<BackgroundFlattening> job(new BackgroundFlattening());
    for (const Layer& layer : layers) {
        Source source{layer.source, nullptr, 0, 0, 0, layer};
        if (!pixelsOf(layer.source, source.pixels, source.pitch, source.w, source.h)) return nullptr;
        job->sources_.push_back(source);
    }
    job->w_ = w;
    job->h_ = h;
    job->overClear_ = overClear;
    job->clear_ = clear;
    job->format_ = format;
    Uint32 reuseFormat = 0;
    int reuseAccess = 0, reuseW = 0, reuseH = 0;
    if (reuse && SDL_QueryTexture(reuse.get(), &reuseFormat, &reuseAccess, &reuseW, &reuseH) == 0 &&
        reuseFormat == format && reuseAccess == SDL_TEXTUREACCESS_STREAMING && reuseW == w && reuseH == h) {
        job->picture_ = std::move(reuse);
        job->reused_ = true;
    } else {
        job->picture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    }
    // This lock is held until finish(), since the thread writes through pixels_ all that time.
    if (!job->picture_ || SDL_LockTexture(job->picture_.get(), nullptr, &job->pixels_, &job->pitch_) != 0)
        return nullptr;
    BackgroundFlattening* self = job.get();
    // Started last, once every field run() reads is set. The thread keeps the job's plain address,
    // which stays valid when the unique_ptr is moved.
    job->thread_ = std::thread([self] { self->run(); });
    return job;
}

void BackgroundFlattening::Unmap::operator()(void* p) const { munmap(p, bytes); }

BackgroundFlattening::~BackgroundFlattening() {
    // Joins before the members go, as the thread may still be writing to picture_ and scratch_;
    // destroying a joinable std::thread would also end the program.
    if (thread_.joinable()) thread_.join();
}

TexturePtr BackgroundFlattening::finish() {
    // ok_ is a plain bool, so it may be read only after this join.
    if (thread_.joinable()) thread_.join();
    scratch_.reset();
    if (!picture_) return nullptr;
    SDL_UnlockTexture(picture_.get());
    if (!ok_) return nullptr;
    return std::move(picture_);
}

bool BackgroundFlattening::uses(const SDL_Texture* source) const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [&](const Source& s) { return s.texture == source; });
}

// What SDL's software renderer does for a copy of `from` onto the whole picture: an unscaled blit,
// else (SDL_PrivateLowerBlitScaled, linear) a stretch straight into it when no colour, transparency
// or blending applies and the layouts match, else a stretch into a scratch surface of the source's
// layout then blitted with them.
void BackgroundFlattening::run() {
    ok_ = true;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(pixels_, w_, h_, 32, pitch_, format_));
    if (!target) ok_ = false;
    // A new picture starts transparent black, which the first layer may be blended over.
    if (ok_ && reused_ && !overClear_)
        for (int y = 0; y < h_; ++y)
            std::memset(static_cast<Uint8*>(pixels_) + y * pitch_, 0, size_t{4} * w_);
    if (ok_ && overClear_)
        ok_ = SDL_FillRect(target.get(), nullptr,
                           SDL_MapRGBA(target->format, clear_.r, clear_.g, clear_.b, 255)) == 0;
    for (const Source& s : sources_) {
        // Also catches a failed blit or stretch of the previous layer, whose branch went on with
        // continue.
        if (!ok_) break;
        SurfacePtr source(
            SDL_CreateRGBSurfaceWithFormatFrom(s.pixels, s.w, s.h, 32, s.pitch, SDL_PIXELFORMAT_ARGB8888));
        if (!source) {
            ok_ = false;
            break;
        }
        const Layer& l = s.layer;
        SDL_SetSurfaceColorMod(source.get(), l.r, l.g, l.b);
        SDL_SetSurfaceAlphaMod(source.get(), l.a);
        SDL_SetSurfaceBlendMode(source.get(), l.blend);
        SDL_Rect from = l.from;
        SDL_Rect whole{0, 0, w_, h_};
        if (from.w == w_ && from.h == h_) {
            ok_ = SDL_BlitSurface(source.get(), &from, target.get(), &whole) == 0;
            continue;
        }
        // The AND of the three is 0xff only when each one is: 0xff & 0xff & 0xfe gives 0xfe, so
        // the slightest tint takes the longer path.
        const bool plain = (l.r & l.g & l.b) == 0xff && l.a == 0xff && l.blend == SDL_BLENDMODE_NONE;
        if (plain && target->format->format == SDL_PIXELFORMAT_ARGB8888) {
            ok_ = SDL_SoftStretchLinear(source.get(), &from, target.get(), &whole) == 0;
            continue;
        }
        // Every pixel of it is written again for each layer.
        if (!scratch_) {
            // Mapped at the first layer that needs it and shared by later ones. A 1280 x 720
            // picture takes 3,686,400 bytes; widening to size_t first keeps the product from
            // overflowing an int.
            const size_t bytes = size_t{4} * static_cast<size_t>(w_) * static_cast<size_t>(h_);
            void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (pages == MAP_FAILED) {
                ok_ = false;
                break;
            }
            scratch_ = std::unique_ptr<void, Unmap>(pages, Unmap{bytes});
        }
        SurfacePtr scratch(
            SDL_CreateRGBSurfaceWithFormatFrom(scratch_.get(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888));
        SDL_Surface* stretched = scratch.get();
        if (!stretched || SDL_SoftStretchLinear(source.get(), &from, stretched, nullptr) != 0) {
            ok_ = false;
            break;
        }
        // The stretch copies raw pixels and ignores the modulation set on source, so colour, alpha
        // and blend mode are set again here and take effect once, in the blit.
        SDL_SetSurfaceColorMod(stretched, l.r, l.g, l.b);
        SDL_SetSurfaceAlphaMod(stretched, l.a);
        SDL_SetSurfaceBlendMode(stretched, l.blend);
        SDL_Rect all{0, 0, w_, h_};
        // SDL_LowerBlit does no clipping; both rectangles are exactly the size of their surfaces.
        ok_ = SDL_LowerBlit(stretched, &all, target.get(), &whole) == 0;
    }
    // Reached after a failure too, so a caller polling done() still gets to finish(), which then
    // returns null. The release store pairs with the acquire in done().
    done_.store(true, std::memory_order_release);
}

}  // namespace eng::sdl
