#include "engine/backends/sdl/drawing/prescaled_copies.h"

#include <algorithm>

#include "engine/platform/freed_memory.h"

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

PrescaledCopies::Look PrescaledCopies::Look::of(SDL_Texture* texture) {
    Look look;
    SDL_GetTextureBlendMode(texture, &look.blend);
    SDL_GetTextureColorMod(texture, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(texture, &look.a);
    SDL_GetTextureScaleMode(texture, &look.mode);
    return look;
}

void PrescaledCopies::Look::applyTo(SDL_Texture* texture) const {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureScaleMode(texture, mode);
}

PrescaledCopies::Key PrescaledCopies::keyFor(SDL_Renderer* renderer, SDL_Texture* source,
                                             const SDL_Rect& from, const SDL_FRect& to, const Look& look) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The destination's size in target pixels, as SDL computes it.
    return {source, from, static_cast<int>(to.w * sx), static_cast<int>(to.h * sy), look};
}

bool PrescaledCopies::worthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_FRect& to,
                                   const Look& look) {
    const Key key = keyFor(renderer, nullptr, from, to, look);
    return scalesWhole(renderer, from, to, key.width, key.height) ||
           inViewWorthKeeping(renderer, from, key.width, key.height, look);
}

bool PrescaledCopies::copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                           const SDL_FRect& to) {
    const Look look = Look::of(source);
    const Key key = keyFor(renderer, source, from, to, look);
    if (!worthKeeping(renderer, from, to, look)) return copySmall(renderer, key, to);
    const Kept* kept = find(renderer, key);
    if (!kept) return false;
    draw(renderer, *kept, to, look.blend);
    return true;
}

void PrescaledCopies::draw(SDL_Renderer* renderer, SDL_Texture* picture, bool opaque, const SDL_FRect& to,
                           SDL_BlendMode blend) {
    // The colours and transparency are in the kept pixels: SDL's plain blitters draw it, and an
    // opaque one is a straight copy.
    SDL_SetTextureBlendMode(picture, opaque && blend == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : blend);
    SDL_RenderCopyF(renderer, picture, nullptr, &to);
}

size_t PrescaledCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.source);
    for (const int v :
         {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height, static_cast<int>(k.look.blend),
          static_cast<int>(k.look.mode), (k.look.r << 24) | (k.look.g << 16) | (k.look.b << 8) | k.look.a})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

// Scaled (not nearest: SDL's one-step scaled blit samples differently from its stretch), tinted or
// faint, wholly inside the view with no clip: where SDL would cut the picture at an edge, it scales
// the cut part, which samples differently from cutting the scaled whole.
bool PrescaledCopies::smallWorthKeeping(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_FRect& to,
                                        const Key& key) {
    if (key.width <= 0 || key.height <= 0) return false;
    const bool scaled = key.width != from.w || key.height != from.h;
    if (scaled ? key.look.mode == SDL_ScaleModeNearest : key.look.plain()) return false;
    if (SDL_RenderIsClipEnabled(renderer)) return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    return to.x >= 0 && to.y >= 0 && to.x + to.w <= static_cast<float>(viewport.w) &&
           to.y + to.h <= static_cast<float>(viewport.h);
}

bool PrescaledCopies::copySmall(SDL_Renderer* renderer, const Key& key, const SDL_FRect& to) {
    if (!smallWorthKeeping(renderer, key.from, to, key)) return false;
    Small* kept = keptSmall(renderer, key);
    if (!kept) return false;
    if (drawSmallStraight(renderer, *kept, to, key.look.blend)) return true;
    draw(renderer, kept->picture.get(), kept->opaque, to, key.look.blend);
    return true;
}

PrescaledCopies::Small* PrescaledCopies::keptSmall(SDL_Renderer* renderer, const Key& key) {
    auto kept = small_.find(key);
    if (kept == small_.end()) {
        // Kept only when drawn the same way the frame before: what changes every frame is not.
        auto [seen, fresh] = seen_.try_emplace(key, frame_);
        const bool steady = !fresh && seen->second + 1 == frame_;
        if (!steady) {
            seen->second = frame_;
            return nullptr;
        }
        const size_t bytes = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
        if (smallBytes_ + bytes > kSmallBytes) return nullptr;
        bool opaque = false;
        TexturePtr picture = makeLooked(renderer, key, opaque);
        if (!picture) return nullptr;
        seen_.erase(seen);
        ++made_;
        smallBytes_ += bytes;
        kept = small_.emplace(key, Small{std::move(picture), opaque, frame_}).first;
    }
    kept->second.lastFrame = frame_;
    return &kept->second;
}

SDL_Texture* PrescaledCopies::tintedSource(SDL_Renderer* renderer, SDL_Texture* source,
                                           const SDL_Rect& from) {
    const Look look = Look::of(source);
    if (look.plain() || from.w <= 0 || from.h <= 0) return nullptr;
    const Small* kept = keptSmall(renderer, {source, from, from.w, from.h, look});
    // An opaque one is in the target's layout, without the alpha a turned copy needs.
    if (!kept || kept->opaque) return nullptr;
    SDL_Texture* picture = kept->picture.get();
    SDL_SetTextureBlendMode(picture, look.blend);
    SDL_SetTextureScaleMode(picture, look.mode);
    return picture;
}

void PrescaledCopies::beginFrame() {
    ++frame_;
    if (frame_ % 30 != 0 && seen_.size() < 512) return;
    std::erase_if(seen_, [&](const auto& s) { return s.second + 1 < frame_; });
    std::erase_if(small_, [&](const auto& s) {
        if (s.second.lastFrame + kSmallKeepFrames >= frame_) return false;
        smallBytes_ -= static_cast<size_t>(s.first.width) * static_cast<size_t>(s.first.height) * 4;
        return true;
    });
}

void PrescaledCopies::forget(SDL_Texture* source) {
    if (flattening_ && flattening_->job->uses(source)) flattening_.reset();
    std::erase_if(seen_, [&](const auto& s) { return s.first.source == source; });
    std::erase_if(small_, [&](const auto& s) {
        if (s.first.source != source) return false;
        smallBytes_ -= static_cast<size_t>(s.first.width) * static_cast<size_t>(s.first.height) * 4;
        return true;
    });
    const auto uses = [&](const Kept& k) {
        return std::any_of(k.layers.begin(), k.layers.end(),
                           [&](const Key& l) { return l.source == source; });
    };
    std::erase_if(kept_, uses);
    if (std::any_of(opening_.keys.begin(), opening_.keys.end(),
                    [&](const Key& l) { return l.source == source; }))
        opening_ = {};
}

bool PrescaledCopies::coversTarget(SDL_Renderer* renderer, const SDL_FRect& to) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    // SDL draws only inside the viewport (in target pixels: its offset scaled and truncated), at
    // the destination scaled and truncated, moved by that offset.
    const int vx = static_cast<int>(static_cast<float>(viewport.x) * sx);
    const int vy = static_cast<int>(static_cast<float>(viewport.y) * sy);
    const int vw = static_cast<int>(static_cast<float>(viewport.w) * sx);
    const int vh = static_cast<int>(static_cast<float>(viewport.h) * sy);
    if (vx > 0 || vy > 0 || vx + vw < outW || vy + vh < outH) return false;
    const int x = vx + static_cast<int>(to.x * sx), y = vy + static_cast<int>(to.y * sy);
    const int w = static_cast<int>(to.w * sx), h = static_cast<int>(to.h * sy);
    return x <= 0 && y <= 0 && x + w >= outW && y + h >= outH;
}

void PrescaledCopies::drawOpening(SDL_Renderer* renderer, const std::vector<Layer>& layers, SDL_Color clear) {
    if (layers.empty()) return;
    std::vector<Key> keys;
    keys.reserve(layers.size());
    for (const Layer& l : layers) keys.push_back(keyFor(renderer, l.source, l.from, l.to, l.look));
    auto clearTarget = [&] {
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
    };
    Plan plan = planOpening(renderer, layers, keys, clear);
    if (plan.flattened) {
        const std::vector<Key> shown(keys.begin() + static_cast<long>(plan.first), keys.end());
        const Kept* flat = findFlattened(shown, plan.overClear, clear);
        if (!flat && flattenInBackground_) flat = flattenInBackground(renderer, shown, plan.overClear, clear);
        if (!flat) flat = flatten(renderer, shown, plan.overClear, clear);
        if (flat) {
            if (plan.overClear && !coversTarget(renderer, layers.back().to)) clearTarget();
            if (drawStraight(renderer, *flat, layers.back().to)) return;
            draw(renderer, *flat, layers.back().to, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    // No target textures, or the layers lie apart: each is copied.
    if (plan.overClear) clearTarget();
    for (size_t i = plan.first; i < layers.size(); ++i) {
        const Layer& l = layers[i];
        const Kept* kept = find(renderer, keys[i]);
        if (kept) {
            draw(renderer, *kept, l.to, l.look.blend);
        } else {
            l.look.applyTo(l.source);
            SDL_RenderCopyF(renderer, l.source, &l.from, &l.to);
        }
    }
}

PrescaledCopies::Plan PrescaledCopies::planOpening(SDL_Renderer* renderer, const std::vector<Layer>& layers,
                                                   const std::vector<Key>& keys, SDL_Color clear) {
    // Which layers are opaque is remembered while the same ones open the frame: their own kept
    // pictures may be gone once flattened.
    if (opening_.keys != keys) opening_ = {keys, std::vector<Opacity>(keys.size(), Opacity::unknown)};
    Plan plan;
    // What an opaque picture covering the whole target is drawn over never shows.
    // The first layer hides only the clear, which a flattened picture covering the target hides as
    // well, and a faint one hides nothing: neither is made to be looked at (a whole scaled picture).
    for (size_t i = layers.size(); i-- > 1;) {
        if (layers[i].look.blend != SDL_BLENDMODE_BLEND || layers[i].look.a != 255 ||
            !coversTarget(renderer, layers[i].to))
            continue;
        Opacity& known = opening_.opacity[i];
        if (known == Opacity::unknown) {
            // Made to look at; kept only when opaque, to be drawn (a see-through one is flattened
            // from its source).
            bool opaque = false;
            if (const Kept* kept = lookUp(keys[i])) {
                opaque = kept->opaque;
            } else if (TexturePtr picture = makeLooked(renderer, keys[i], opaque); picture && opaque) {
                keep({{keys[i]}, false, {}, std::move(picture), true, uses_});
            }
            known = opaque ? Opacity::opaque : Opacity::seeThrough;
        }
        if (known == Opacity::opaque) {
            plan.first = i;
            plan.overClear = false;
            break;
        }
    }
    bool samePlace = true;
    const Layer& first = layers[plan.first];
    for (size_t i = plan.first + 1; i < layers.size(); ++i) {
        const SDL_FRect& to = layers[i].to;
        samePlace = samePlace && to.x == first.to.x && to.y == first.to.y &&
                    keys[i].width == keys[plan.first].width && keys[i].height == keys[plan.first].height;
    }
    // One opaque picture is drawn as it is; anything else in one place is flattened into one.
    const bool oneOpaque = !plan.overClear && plan.first + 1 == layers.size();
    plan.flattened = samePlace && !oneOpaque && (!plan.overClear || clear.a == 255);
    return plan;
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

const PrescaledCopies::Kept* PrescaledCopies::lookUp(const Key& key) {
    ++uses_;
    for (Kept& k : kept_) {
        if (k.layers.size() == 1 && k.layers[0] == key && !k.overClear) {
            k.lastUse = uses_;
            return &k;
        }
    }
    return nullptr;
}

const PrescaledCopies::Kept* PrescaledCopies::find(SDL_Renderer* renderer, const Key& key) {
    if (const Kept* kept = lookUp(key)) return kept;
    bool opaque = false;
    TexturePtr picture = makeLooked(renderer, key, opaque);
    if (!picture) return nullptr;
    return &keep({{key}, false, {}, std::move(picture), opaque, uses_});
}

TexturePtr PrescaledCopies::makeLooked(SDL_Renderer* renderer, const Key& key, bool& opaque) {
    TexturePtr picture = makeScaled(renderer, key);
    if (!picture) return nullptr;
    if (!key.look.plain()) picture = applyLook(renderer, picture.get(), key.look);
    if (!picture) return nullptr;
    opaque = isOpaque(renderer, picture.get(), key.width, key.height);
    if (opaque) picture = inTargetFormat(renderer, std::move(picture), key.width, key.height);
    return picture;
}

const PrescaledCopies::Kept* PrescaledCopies::findFlattened(const std::vector<Key>& layers, bool overClear,
                                                            SDL_Color clear) {
    ++uses_;
    for (Kept& k : kept_) {
        if (k.layers == layers && k.overClear == overClear &&
            (!overClear || (k.clear.r == clear.r && k.clear.g == clear.g && k.clear.b == clear.b))) {
            k.lastUse = uses_;
            return &k;
        }
    }
    return nullptr;
}

// Each layer's kept picture drawn over the clear colour (or over the first, opaque one) as it
// would be drawn on the target, onto a picture of the target's layout; the layers' own kept
// pictures then go.
const PrescaledCopies::Kept* PrescaledCopies::flatten(SDL_Renderer* renderer, const std::vector<Key>& layers,
                                                      bool overClear, SDL_Color clear) {
    flattening_.reset();
    const int w = layers.front().width, h = layers.front().height;
    // The layers' own kept pictures are not needed once flattened, nor another opening's
    // flattened picture (one opening is drawn a frame): they go first, so the memory taken at once
    // grows by this picture only.
    for (const Key& key : layers) forget(key);
    std::erase_if(kept_, [](const Kept& k) { return k.layers.size() > 1 || k.overClear; });
    TexturePtr out(SDL_CreateTexture(renderer, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!out) return nullptr;
    bool drawn = true;
    {
        const TargetSwitch into(renderer, out.get());
        drawn = into.ok;
        if (drawn && overClear) {
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderClear(renderer);
        }
        // Each source copied by SDL as it would be onto the target, filling the picture exactly.
        const SDL_Rect whole{0, 0, w, h};
        for (size_t i = 0; drawn && i < layers.size(); ++i) {
            const Key& key = layers[i];
            const Look own = Look::of(key.source);
            key.look.applyTo(key.source);
            drawn = SDL_RenderCopy(renderer, key.source, &key.from, &whole) == 0;
            SDL_RenderFlush(renderer);  // the copy reads the scale mode when it runs
            own.applyTo(key.source);
        }
    }
    if (!drawn) return nullptr;
    return &keep({layers, overClear, clear, std::move(out), true, uses_});
}

const PrescaledCopies::Kept* PrescaledCopies::flattenInBackground(SDL_Renderer* renderer,
                                                                  const std::vector<Key>& layers,
                                                                  bool overClear, SDL_Color clear) {
    const auto sameClear = [&](SDL_Color c) {
        return !overClear || (c.r == clear.r && c.g == clear.g && c.b == clear.b);
    };
    // The last look's picture goes when the new one is here; its pages and those of the
    // flattening's scratch go back. With `spare` it is handed there instead, for the next look.
    TexturePtr spare;
    const auto keepFinished = [&](TexturePtr* spareOut) -> const Kept* {
        TexturePtr picture = flattening_->job->finish();
        const Flattening made = std::move(*flattening_);
        flattening_.reset();
        if (!picture) return nullptr;
        std::erase_if(kept_, [&](Kept& k) {
            if (k.layers.size() <= 1 && !k.overClear) return false;
            if (spareOut && !*spareOut) *spareOut = std::move(k.picture);
            return true;
        });
        if (!spareOut || !*spareOut) returnFreedMemory();
        return &keep({made.layers, made.overClear, made.clear, std::move(picture), true, uses_});
    };
    if (flattening_ && flattening_->layers == layers && flattening_->overClear == overClear &&
        sameClear(flattening_->clear)) {
        if (!flattening_->job->done()) return lastLook(layers, overClear, clear);
        return keepFinished(nullptr);
    }
    const Kept* shown = lastLook(layers, overClear, clear);
    if (flattening_ && shown && flattening_->overClear == overClear && sameClear(flattening_->clear) &&
        samePictures(flattening_->layers, layers)) {
        // Another look of the same pictures is under way: a fade asks for a new look every frame,
        // and waiting for the one under way would stall each frame for a whole flattening. The
        // last look shows until it is done, then that one while the look asked for now is made.
        if (!flattening_->job->done()) return shown;
        shown = keepFinished(&spare);
        if (!shown) return nullptr;
    }
    flattening_.reset();  // a look of other pictures, no longer wanted
    if (!shown) return nullptr;
    std::vector<BackgroundFlattening::Layer> sources;
    for (const Key& key : layers) {
        if (key.look.mode != SDL_ScaleModeLinear) return nullptr;
        sources.push_back(
            {key.source, key.from, key.look.blend, key.look.r, key.look.g, key.look.b, key.look.a});
    }
    auto job = BackgroundFlattening::start(renderer, sources, layers.front().width, layers.front().height,
                                           overClear, clear, targetFormat_, std::move(spare));
    if (!job) return nullptr;
    flattening_ = std::make_unique<Flattening>(Flattening{layers, overClear, clear, std::move(job)});
    return shown;
}

bool PrescaledCopies::samePictures(const std::vector<Key>& a, const std::vector<Key>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].source != b[i].source || !SDL_RectEquals(&a[i].from, &b[i].from) ||
            a[i].width != b[i].width || a[i].height != b[i].height)
            return false;
    }
    return true;
}

const PrescaledCopies::Kept* PrescaledCopies::lastLook(const std::vector<Key>& layers, bool overClear,
                                                       SDL_Color clear) {
    const auto sameOpening = [&](const Kept& k) {
        if (k.overClear != overClear) return false;
        if (overClear && (k.clear.r != clear.r || k.clear.g != clear.g || k.clear.b != clear.b)) return false;
        return samePictures(k.layers, layers);
    };
    ++uses_;
    for (Kept& k : kept_) {
        if ((k.layers.size() > 1 || k.overClear) && sameOpening(k)) {
            k.lastUse = uses_;
            return &k;
        }
    }
    return nullptr;
}

PrescaledCopies::Kept& PrescaledCopies::keep(Kept kept) {
    ++made_;
    if (kept_.size() >= kMaxKept) {
        kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                     [](const Kept& x, const Kept& y) { return x.lastUse < y.lastUse; }));
    }
    kept_.push_back(std::move(kept));
    return kept_.back();
}

void PrescaledCopies::forget(const Key& key) {
    std::erase_if(kept_,
                  [&](const Kept& k) { return k.layers.size() == 1 && !k.overClear && k.layers[0] == key; });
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

// An opaque picture in the target's own layout, which SDL copies row by row.
TexturePtr PrescaledCopies::inTargetFormat(SDL_Renderer* renderer, TexturePtr picture, int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(picture.get(), &format, nullptr, nullptr, nullptr) != 0 || format == targetFormat_)
        return picture;
    TexturePtr out(SDL_CreateTexture(renderer, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!out) return picture;
    SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    const TargetSwitch into(renderer, out.get());
    if (!into.ok || SDL_RenderCopy(renderer, picture.get(), nullptr, nullptr) != 0) return picture;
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
TexturePtr PrescaledCopies::makeScaled(SDL_Renderer* renderer, const Key& key) {
    Uint32 format = 0;
    if (SDL_QueryTexture(key.source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr scaled(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height));
    if (!scaled) return nullptr;
    const Look own = Look::of(key.source);
    bool drawn = false;
    {
        const TargetSwitch into(renderer, scaled.get());
        if (into.ok) {
            Look bare;
            bare.blend = SDL_BLENDMODE_NONE;
            bare.mode = key.look.mode;
            bare.applyTo(key.source);
            const SDL_Rect whole{0, 0, key.width, key.height};
            drawn = SDL_RenderCopy(renderer, key.source, &key.from, &whole) == 0;
        }
    }  // the queued copy runs here, with the source as set above
    own.applyTo(key.source);
    return drawn ? std::move(scaled) : nullptr;
}

}  // namespace eng::sdl
