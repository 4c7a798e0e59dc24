#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/drawing/pixel_target.h"
#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// Pictures drawn smoothly scaled inside the view, or tinted or faint, with a look or size that
// changes so no copy with the look applied is kept: fading labels, particles coloured and sized as
// they age, sprites and bars scaled. SDL's software renderer scales each such copy into a new
// temporary surface and blends it, tinted with its generic blitter, which weighs every flag at
// every pixel. This keeps the scaled pixels (SDL's own stretch, made once for each source, size and
// scale mode) and blends them into the target's pixels with the same integer steps in a tight
// loop: the same pixels, byte for byte.
class ScaledBlends {
public:
    void setPixelTarget(PixelTarget target) { target_ = target; }
    // Draws `from` of `source` into `to` as SDL_RenderCopyF would with the texture's blend mode,
    // colour, alpha and scale mode as set; false when that does not apply here (nothing drawn): no
    // pixel target open, drawn plain and unscaled, nearest scaling, another blend mode, not wholly
    // inside the target, or the kept pixels would pass their budget. `source` must stay unchanged
    // while kept: forget() it before it goes.
    bool draw(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_FRect& to);
    // `from` of `source` scaled (or only cut out) to `w` x `h` as SDL's software renderer does it
    // before turning a copy, as a texture set to the source's blend mode, colour, alpha and scale
    // mode: a turned copy of the whole of it into a destination of that size shows the same pixels
    // without the cut, the scaling and their temporary surface each time. Null when not made
    // (another target set, another blend mode than blending or adding, or past the budget).
    SDL_Texture* turnSource(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, int w, int h);
    // Starts a frame: scaled pixels not used for a while go.
    void beginFrame();
    void forget(SDL_Texture* source);
    void clear() {
        kept_.clear();
        turnable_.clear();
        bytes_ = 0;
    }
    size_t size() const { return kept_.size() + turnable_.size(); }
    unsigned long drawnCount() const { return drawn_; }

private:
    struct Key {
        SDL_Texture* source;
        SDL_Rect from;
        int width, height;
        SDL_ScaleMode mode;
        bool operator==(const Key& k) const {
            return source == k.source && SDL_RectEquals(&from, &k.from) && width == k.width &&
                   height == k.height && mode == k.mode;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Scaled {
        std::vector<Uint32> pixels;  // ARGB8888, width a row
        unsigned long lastFrame;
    };
    struct Turnable {
        TexturePtr picture;
        unsigned long lastFrame;
    };
    static constexpr unsigned long kKeepFrames = 60;
    static constexpr size_t kBytes = size_t{4} << 20;

    const Scaled* scaled(SDL_Renderer* renderer, const Key& key);
    static bool makeScaled(SDL_Renderer* renderer, const Key& key, std::vector<Uint32>& pixels);
    // Draws `key` scaled onto `into` (the window must be the target); the source's look comes back.
    static bool scaleInto(SDL_Renderer* renderer, const Key& key, SDL_Texture* into);

    PixelTarget target_;
    std::unordered_map<Key, Scaled, KeyHash> kept_;
    std::unordered_map<Key, Turnable, KeyHash> turnable_;
    size_t bytes_ = 0;
    unsigned long frame_ = 1;
    unsigned long drawn_ = 0;
};

}  // namespace eng::sdl
