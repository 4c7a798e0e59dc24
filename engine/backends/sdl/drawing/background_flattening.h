#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// Flattens pictures (see PrescaledCopies::drawOpening) on a thread of its own, with the steps SDL's
// software renderer takes for each copy (a linear stretch of the source to the picture's size, then
// that blended with the source's colour, transparency and blend mode over what is there), so the
// picture is the one the renderer would have drawn, byte for byte. It reads the sources' pixels in
// place: only textures of the software renderer made for streaming give them.
class BackgroundFlattening {
public:
    struct Layer {
        SDL_Texture* source;
        SDL_Rect from;
        SDL_BlendMode blend;
        Uint8 r, g, b, a;
    };

    // Starts flattening `layers`, in order, each stretched to w x h, over `clear` when `overClear`,
    // into a picture of `format`. Null when a source's pixels cannot be read or the picture cannot
    // be made (then flatten in the frame instead). A `reuse` picture of that size and format (one
    // no longer drawn) is written over instead of making one: the frame neither zeroes a new one
    // nor unmaps the old.
    static std::unique_ptr<BackgroundFlattening> start(SDL_Renderer* renderer,
                                                       const std::vector<Layer>& layers, int w, int h,
                                                       bool overClear, SDL_Color clear, Uint32 format,
                                                       TexturePtr reuse = nullptr);
    ~BackgroundFlattening();  // waits for the thread
    BackgroundFlattening(const BackgroundFlattening&) = delete;
    BackgroundFlattening& operator=(const BackgroundFlattening&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    // Waits for the thread; the flattened picture, or null when a step failed.
    TexturePtr finish();
    // Whether it reads the pixels of `source`.
    bool uses(const SDL_Texture* source) const;

private:
    struct Source {
        SDL_Texture* texture;
        void* pixels;
        int pitch, w, h;
        Layer layer;
    };
    BackgroundFlattening() = default;
    void run();

    std::vector<Source> sources_;
    int w_ = 0, h_ = 0;
    bool overClear_ = false;
    SDL_Color clear_{};
    Uint32 format_ = 0;
    TexturePtr picture_;  // locked while the thread writes its pixels
    // Pages of its own for the stretched layer before it is blended, mapped (and first touched) by
    // the thread and unmapped when done: a large block freed by the thread would stay in the C
    // library's heap for that thread, which nothing gives back.
    struct Unmap {
        size_t bytes;
        void operator()(void* p) const;
    };
    std::unique_ptr<void, Unmap> scratch_{nullptr, Unmap{0}};
    void* pixels_ = nullptr;
    int pitch_ = 0;
    bool ok_ = false;
    bool reused_ = false;  // its pixels are the last look's: cleared first
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace eng::sdl
