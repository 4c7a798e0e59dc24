#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/drawing/background_flattening.h"
#include "engine/backends/sdl/drawing/pixel_target.h"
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
//
// Pictures drawn first in a frame, over the cleared target, are kept flattened: every one of them
// drawn at the same place blended over the clear colour once, into one opaque picture drawn by a
// straight copy (the battle's background and the faint boundary over it); one that an opaque
// picture drawn after it covers wholly is not drawn at all (see drawOpening).
//
// Smaller pictures inside the view drawn scaled, tinted or faint the same way two frames running
// (a HUD's panels and labels, a map's planets) are kept too, while they are drawn so.
class PrescaledCopies {
public:
    // How a source texture is set to be drawn.
    struct Look {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        bool operator==(const Look&) const = default;
        static Look of(SDL_Texture* texture);
        void applyTo(SDL_Texture* texture) const;
    };
    // One picture drawn at the start of a frame.
    struct Layer {
        SDL_Texture* source;
        SDL_Rect from;
        SDL_FRect to;
        Look look;
    };

    // Draws `from` of `source` into `to` (as SDL_RenderCopyF would, with the texture's blend mode,
    // colour, alpha and scale mode as set) from a kept picture, when SDL would scale it whole and it
    // covers at least the target's area, or it lies in the view, covers at least a quarter of it and
    // is tinted, faint or scaled (not nearest); false when that does not apply (nothing drawn).
    // Smaller pictures wholly inside the view (and no clip set) drawn so the frame before too are
    // kept as well. `source` must stay unchanged while it is kept: a picture file's texture, or a
    // line of text whose texture is forgotten before it goes.
    bool copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_FRect& to);
    // `from` of `source` with the source's tint and transparency applied, at its own size, set to the
    // source's blend and scale mode, for a turned copy to draw instead (SDL then blends it with its
    // plain blitter, not the generic one that applies the colour to every pixel each time): kept
    // by the rule of the smaller pictures; null when the source is drawn plain, or not kept (yet).
    SDL_Texture* tintedSource(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from);
    // Whether copy() would draw this from a kept picture.
    static bool worthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_FRect& to,
                             const Look& look);
    // Draws the layers, in order, onto a target cleared to `clear` that nothing else was drawn on
    // yet, with the same pixels as clearing it and copying each (within SDL's rounding, as copy()),
    // and clears it when any of it shows. Layers before one that is opaque and covers the whole
    // target are left out; the others are flattened over what is under them into one opaque kept
    // picture when they share their place (kept while drawn so), otherwise each is drawn as copy()
    // would. Every layer must be worthKeeping.
    void drawOpening(SDL_Renderer* renderer, const std::vector<Layer>& layers, SDL_Color clear);
    // A new look of a flattened opening (a picture tinted or faint now) is flattened on a thread
    // of its own (BackgroundFlattening) while the picture of its last look is still drawn, a few
    // frames, instead of stalling the frame that shows it: for a window's frames. The first look
    // of an opening is flattened at once.
    void setFlattenInBackground(bool on) { flattenInBackground_ = on; }
    // Waits until a flattening in the background is done; the next opening that wants it draws it.
    void waitForFlattening() {
        if (flattening_) flattening_->finishWaiting();
    }
    // Kept pictures are made in this layout when opaque (the target's: a straight copy is then a
    // row copy, not a per-pixel conversion).
    void setTargetFormat(Uint32 format) { targetFormat_ = format; }
    // Where an opaque flattened opening can be copied row by row without SDL (see PixelTarget).
    void setPixelTarget(PixelTarget target) { pixelTarget_ = target; }
    // Openings copied so since creation.
    unsigned long straightCount() const { return straight_; }
    // Starts a frame: smaller kept pictures not drawn for a while go.
    void beginFrame();
    // Drops what is kept of `source` (it is going away).
    void forget(SDL_Texture* source);
    // Drops every kept picture (their source textures are going away).
    void clear() {
        flattening_.reset();
        kept_.clear();
        opening_ = {};
        small_.clear();
        seen_.clear();
        smallBytes_ = 0;
    }
    size_t smallCount() const { return small_.size(); }
    size_t size() const { return kept_.size(); }
    // Kept pictures made since creation: drawing one at the same size again makes none.
    unsigned long madeCount() const { return made_; }

private:
    // One source picture at one size and look.
    struct Key {
        SDL_Texture* source;
        SDL_Rect from;
        int width, height;
        Look look;
        bool operator==(const Key& k) const {
            return source == k.source && SDL_RectEquals(&from, &k.from) && width == k.width &&
                   height == k.height && look == k.look;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Small {
        TexturePtr picture;
        bool opaque;
        unsigned long lastFrame;
    };
    // Not drawn for this many frames, a smaller kept picture goes; they take at most kSmallBytes.
    static constexpr unsigned long kSmallKeepFrames = 60;
    static constexpr size_t kSmallBytes = size_t{8} << 20;
    struct Kept {
        std::vector<Key> layers;  // one, or the flattened layers in the order they are drawn
        bool overClear;           // flattened over `clear`
        SDL_Color clear;
        TexturePtr picture;  // scaled, with the look's colour and alpha applied
        bool opaque;
        unsigned long lastUse;
        unsigned long drawn = 0;  // frames it opened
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
    // The pictures that opened the last frame, and which of them are opaque.
    enum class Opacity : signed char { unknown, opaque, seeThrough };
    struct Opening {
        std::vector<Key> keys;
        std::vector<Opacity> opacity;
    };
    // How this frame's opening is drawn: from its `first` layer, over the clear colour or not,
    // flattened into one picture or copied one by one.
    struct Plan {
        size_t first = 0;
        bool overClear = true;
        bool flattened = false;
    };
    // A zoom between two sizes keeps both, and one more picture on top.
    static constexpr size_t kMaxKept = 3;

    static Key keyFor(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_FRect& to,
                      const Look& look);
    static bool inViewWorthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, int w, int h,
                                   const Look& look);
    // Whether the copy into `to` covers every pixel of the target.
    static bool coversTarget(SDL_Renderer* renderer, const SDL_FRect& to);
    const Kept* lookUp(const Key& key);
    const Kept* find(SDL_Renderer* renderer, const Key& key);
    const Kept* findFlattened(const std::vector<Key>& layers, bool overClear, SDL_Color clear);
    const Kept* flatten(SDL_Renderer* renderer, const std::vector<Key>& layers, bool overClear,
                        SDL_Color clear);
    // The picture to draw for `layers` while their new look is flattened in the background: the
    // new one once done, else the last look's; null when there is none (flatten them in the frame).
    const Kept* flattenInBackground(SDL_Renderer* renderer, const std::vector<Key>& layers, bool overClear,
                                    SDL_Color clear);
    // A flattened picture of the same pictures at the same places and sizes, in another look.
    const Kept* lastLook(const std::vector<Key>& layers, bool overClear, SDL_Color clear);
    // The same sources, parts and sizes, whatever their looks.
    static bool samePictures(const std::vector<Key>& a, const std::vector<Key>& b);
    Kept& keep(Kept kept);
    // Copies an opaque flattened opening into the pixel target's rows, from its second frame on (a
    // look shown one frame only is not worth the copy into a readable picture); false when SDL
    // draws it.
    bool drawStraight(SDL_Renderer* renderer, const Kept& flat, const SDL_FRect& to);
    // A smaller kept picture blended (or copied, when opaque) into the pixel target's rows with
    // SDL's own steps, four pixels at a time; false when SDL draws it.
    bool drawSmallStraight(SDL_Renderer* renderer, Small& kept, const SDL_FRect& to, SDL_BlendMode blend);
    // The kept picture as a texture whose pixels can be read (SDL's software streaming texture).
    static bool makeReadable(SDL_Renderer* renderer, TexturePtr& picture);
    void forget(const Key& key);
    void draw(SDL_Renderer* renderer, const Kept& kept, const SDL_FRect& to, SDL_BlendMode blend) {
        draw(renderer, kept.picture.get(), kept.opaque, to, blend);
    }
    static void draw(SDL_Renderer* renderer, SDL_Texture* picture, bool opaque, const SDL_FRect& to,
                     SDL_BlendMode blend);
    static bool smallWorthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_FRect& to,
                                  const Key& key);
    bool copySmall(SDL_Renderer* renderer, const Key& key, const SDL_FRect& to);
    Small* keptSmall(SDL_Renderer* renderer, const Key& key);
    // The scaled picture with its look applied, in the target's layout when opaque.
    TexturePtr makeLooked(SDL_Renderer* renderer, const Key& key, bool& opaque);
    TexturePtr makeScaled(SDL_Renderer* renderer, const Key& key);
    Plan planOpening(SDL_Renderer* renderer, const std::vector<Layer>& layers, const std::vector<Key>& keys,
                     SDL_Color clear);
    static TexturePtr applyLook(SDL_Renderer* renderer, SDL_Texture* scaled, const Look& look);
    TexturePtr inTargetFormat(SDL_Renderer* renderer, TexturePtr picture, int w, int h);
    static bool isOpaque(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h);

    std::vector<Kept> kept_;
    Opening opening_;
    unsigned long uses_ = 0;
    unsigned long made_ = 0;
    Uint32 targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
    std::unordered_map<Key, Small, KeyHash> small_;
    std::unordered_map<Key, unsigned long, KeyHash> seen_;  // not kept yet: the frame last drawn
    unsigned long frame_ = 1;
    size_t smallBytes_ = 0;
    bool flattenInBackground_ = false;
    struct Flattening {
        std::vector<Key> layers;
        bool overClear;
        SDL_Color clear;
        std::unique_ptr<BackgroundFlattening> job;
        void finishWaiting() { job->wait(); }
    };
    PixelTarget pixelTarget_;
    unsigned long straight_ = 0;
    std::unique_ptr<Flattening> flattening_;  // goes first: it reads the sources' pixels
};

}  // namespace eng::sdl
