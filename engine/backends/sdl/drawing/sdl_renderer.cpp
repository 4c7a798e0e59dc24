#include "engine/backends/sdl/drawing/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/drawing/frame_quad.h"
#include "engine/backends/sdl/drawing/quad_copy.h"
#include "engine/core/director.h"
#include "engine/platform/freed_memory.h"
#include "engine/resources/resources.h"

namespace eng::sdl {

namespace {

Uint8 channel(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

SDL_Color vertexColor(Color3B c, float opacity) { return {c.r, c.g, c.b, channel(opacity)}; }

// The content box's corners in the order the quads use: top-left, top-right, bottom-right, bottom-left.
std::array<Vec2, 4> boxCorners(Size box) {
    return {Vec2{0, box.height}, Vec2{box.width, box.height}, Vec2{box.width, 0}, Vec2{0, 0}};
}

TexturePtr createWhiteTexture(SDL_Renderer* renderer) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    return TextureCache::createTexture(renderer, surface.get());
}

constexpr std::array<SDL_FPoint, 4> kWholeTexture = {SDL_FPoint{0, 0}, SDL_FPoint{1, 0}, SDL_FPoint{1, 1},
                                                     SDL_FPoint{0, 1}};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size viewSize)
    : renderer_(renderer),
      viewSize_(viewSize),
      textures_(renderer),
      text_(renderer),
      checker_(createCheckerTexture(renderer)),
      white_(createWhiteTexture(renderer)),
      searchPaths_(resources().searchPaths()) {
    SDL_RendererInfo info{};
    copiesQuads_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A window's software renderer draws into the window system's layout (X11: no alpha byte).
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
            prescaled_.setTargetFormat(format);
#ifndef __EMSCRIPTEN__  // the browser's build has no threads
        // A window's frames must not stall on a new look; a picture rendered offscreen is wanted as
        // it is at once.
        prescaled_.setFlattenInBackground(true);
#endif
        if (copiesQuads_) setPixelTarget(PixelTarget::ofWindow(window));
    }
    text_.onDrop([this](SDL_Texture* texture) {
        flush();  // a quad of it may still wait in the batch
        prescaled_.forget(texture);
        blends_.forget(texture);
    });
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::renderFrame(const Director& director, SDL_Color clear) {
    beginFrame();
    opening_ = true;
    openingClear_ = clear;
    director.render(*this);
    endFrame();
    letGoOfEndedScreens(director.getRunningScene());
}

void SdlRenderer::letGoOfEndedScreens(const Scene* running) {
    if (running != runningScene_) {
        // A second after a new screen came, the pictures not drawn since (the screens before it
        // drew them) go, unless the resources want them ready.
        if (runningScene_) {
            framesToRelease_ = kReleaseAfterFrames;
            screenSince_ = textures_.frame();
        }
        runningScene_ = running;
    }
    if (framesToRelease_ == 0 || --framesToRelease_ != 0) return;
    textures_.dropUnusedSince(screenSince_, resources().picturesToPreload(), [this](SDL_Texture* texture) {
        flush();
        prescaled_.forget(texture);
        blends_.forget(texture);
    });
    // The screens before have let go of their pictures, and the new one has decoded its own.
    returnFreedMemory();
}

void SdlRenderer::endFrame() {
    settleOpening();
    flush();
}

void SdlRenderer::settleOpening() {
    if (!opening_) return;
    opening_ = false;
    if (openingLayers_.empty()) {
        SDL_SetRenderDrawColor(renderer_, openingClear_.r, openingClear_.g, openingClear_.b, openingClear_.a);
        SDL_RenderClear(renderer_);
        return;
    }
    prescaled_.drawOpening(renderer_, openingLayers_, openingClear_);
    openingLayers_.clear();
}

void SdlRenderer::beginFrame() {
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.beginFrame();
    textures_.beginFrame();
    prescaled_.beginFrame();
    blends_.beginFrame();
    if (resources().searchPaths() != searchPaths_) {
        // Another folder may hold other pictures and fonts of the same names.
        prescaled_.clear();
        blends_.clear();
        textures_.clear();
        text_.clear();
        searchPaths_ = resources().searchPaths();
    }
    preloadNext();
}

void SdlRenderer::preloadNext() {
    const Resources& res = resources();
    if (res.preloadGeneration() != preloadGeneration_) {
        preloadGeneration_ = res.preloadGeneration();
        preloadNext_ = 0;
    }
    // One decode a frame keeps a loading screen's frames short; pictures already here cost nothing.
    const std::vector<std::string>& wanted = res.picturesToPreload();
    while (preloadNext_ < wanted.size())
        if (textures_.preload(wanted[preloadNext_++])) break;
}

void SdlRenderer::setPixelTarget(PixelTarget target) {
    prescaled_.setPixelTarget(target);
    blends_.setPixelTarget(target);
}

void SdlRenderer::clearCaches() {
    flush();
    prescaled_.clear();
    blends_.clear();
    textures_.clear();
    text_.clear();
}

SDL_Vertex* SdlRenderer::addQuad(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    vertices_.resize(vertices_.size() + 4);
    return &vertices_[static_cast<size_t>(base)];
}

void SdlRenderer::closeQuad() {
    const size_t base = vertices_.size() - 4;
    if (quadOutsideView(&vertices_[base], viewSize_.width, viewSize_.height)) {
        dropQuad();
        return;
    }
    if (!batchTexture_) return;
    if (copiesQuads_ && copyQuad()) return;
    // SDL's software renderer draws two triangles that share a diagonal and cover an upright
    // rectangle as one rectangle copy, taking the texture region from two opposite corners only.
    // That loses a quarter turn of the texture (a frame stored rotated, a sprite turned by 90
    // degrees); such quads get triangles that share no vertex, which it leaves alone.
    const SDL_Vertex* v = &vertices_[base];
    const bool upright = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x) ||
                         (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y);
    if (!upright) return;
    const bool edgeLevel = v[0].position.y == v[1].position.y;
    const bool texelsLevel = v[0].tex_coord.y == v[1].tex_coord.y;
    if (edgeLevel == texelsLevel) return;
    const SDL_Vertex first = v[0], third = v[2];
    vertices_.push_back(first);
    vertices_.push_back(third);
    const int b = static_cast<int>(base);
    indices_.resize(indices_.size() - 3);
    for (int i : {4, 5, 3}) indices_.push_back(b + i);
}

void SdlRenderer::dropQuad() {
    vertices_.resize(vertices_.size() - 4);
    indices_.resize(indices_.size() - 6);
}

bool SdlRenderer::copyQuad() {
    int w = 0, h = 0;
    if (SDL_QueryTexture(batchTexture_, nullptr, nullptr, &w, &h) != 0) return false;
    const size_t base = vertices_.size() - 4;
    const std::optional<QuadCopy> copy = quadAsCopy(&vertices_[base], w, h);
    if (!copy) return false;
    const SDL_Color c = vertices_[base].color;
    dropQuad();
    flush();  // the quads before it go first
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    SDL_SetTextureColorMod(batchTexture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(batchTexture_, c.a);
    SDL_ScaleMode ownScaleMode = SDL_ScaleModeNearest;
    if (copy->nearest) {
        SDL_GetTextureScaleMode(batchTexture_, &ownScaleMode);
        SDL_SetTextureScaleMode(batchTexture_, SDL_ScaleModeNearest);
    }
    if (copy->angle == 0 && copy->flip == SDL_FLIP_NONE) {
        const PrescaledCopies::Look look = PrescaledCopies::Look::of(batchTexture_);
        if (opening_ && quadIsPicture_ && !copy->nearest &&
            PrescaledCopies::worthKeeping(renderer_, copy->source, copy->destination, look)) {
            // Held back: it may be flattened over the clear with those drawn after it, or hidden.
            openingLayers_.push_back({batchTexture_, copy->source, copy->destination, look});
            ++copies_;
            return true;
        }
        settleOpening();
        // Pictures, lines of text and particles' textures stay while drawn (see forget).
        if (!((quadIsPicture_ || quadIsText_) &&
              prescaled_.copy(renderer_, batchTexture_, copy->source, copy->destination)) &&
            !blends_.draw(renderer_, batchTexture_, copy->source, copy->destination))
            SDL_RenderCopyF(renderer_, batchTexture_, &copy->source, &copy->destination);
    } else {
        settleOpening();
        SDL_Texture* texture = batchTexture_;
        SDL_Rect source = copy->source;
        if (quadIsPicture_ || quadIsText_) {
            if (SDL_Texture* tinted = prescaled_.tintedSource(renderer_, batchTexture_, copy->source)) {
                texture = tinted;
                source = {0, 0, copy->source.w, copy->source.h};
            }
        }
        // SDL cuts the part out and scales it to the destination's whole pixels before turning it.
        const int cutW = static_cast<int>(copy->destination.w), cutH = static_cast<int>(copy->destination.h);
        if (texture == batchTexture_) {
            if (SDL_Texture* cut = blends_.turnSource(renderer_, batchTexture_, copy->source, cutW, cutH)) {
                texture = cut;
                source = {0, 0, cutW, cutH};
            }
        }
        SDL_RenderCopyExF(renderer_, texture, &source, &copy->destination, copy->angle, nullptr, copy->flip);
    }
    if (copy->nearest && ownScaleMode != SDL_ScaleModeNearest) {
        SDL_RenderFlush(renderer_);  // the copy reads the scale mode when it runs
        SDL_SetTextureScaleMode(batchTexture_, ownScaleMode);
    }
    ++copies_;
    return true;
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    settleOpening();
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::drawChecker(const Transform& toWorld, Size box, float opacity) {
    // Never larger than the placeholder, centred in its box: a picture whose file did not decode
    // may have a box from its lying header, which would fill the window with checker.
    const Size shown{std::min(box.width, Resources::kPlaceholderSize.width),
                     std::min(box.height, Resources::kPlaceholderSize.height)};
    const Vec2 offset{(box.width - shown.width) / 2, (box.height - shown.height) / 2};
    auto corners = boxCorners(shown);
    for (Vec2& corner : corners) corner = corner + offset;
    const SDL_Color c = vertexColor(colors::white, opacity);
    SDL_Vertex* v = addQuad(checker_.get(), SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < 4; ++i) v[i] = {toWindow(toWorld.apply(corners[i])), c, kWholeTexture[i]};
    closeQuad();
}

void SdlRenderer::drawSprite(const SpriteDraw& draw) {
    const SpriteFrame* frame = draw.frame;
    if (!frame || draw.opacity <= 0) return;
    const LoadedTexture* texture =
        frame->placeholder || frame->texture.empty() ? nullptr : textures_.find(frame->texture);
    if (!texture) {
        drawChecker(draw.toWorld, frame->originalSize, draw.opacity);
        return;
    }
    const FrameQuad quad = frameQuad(*frame, draw.flipX);
    const SDL_Color c = vertexColor(draw.color, draw.opacity);
    const float su = 1 / texture->width, sv = 1 / texture->height;
    SDL_Vertex* v = addQuad(texture->texture, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < 4; ++i)
        v[i] = {
            toWindow(draw.toWorld.apply(quad.position[i])), c, {quad.texel[i].x * su, quad.texel[i].y * sv}};
    quadIsPicture_ = true;
    closeQuad();
    quadIsPicture_ = false;
}

void SdlRenderer::drawRect(const Transform& toWorld, Size size, Color3B color, float opacity) {
    if (opacity <= 0 || size.width <= 0 || size.height <= 0) return;
    const auto corners = boxCorners(size);
    const SDL_Color c = vertexColor(color, opacity);
    SDL_Vertex* v = addQuad(nullptr, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < 4; ++i) v[i] = {toWindow(toWorld.apply(corners[i])), c, {0, 0}};
    closeQuad();
}

void SdlRenderer::drawText(const TextDraw& draw) {
    if (draw.opacity <= 0) return;
    // A new line may push the oldest texture out, and that one may still wait in the batch.
    if (text_.full()) flush();
    const TextImage* image = text_.find(draw.font, draw.fontSize, draw.text);
    if (!image) return;
    // The glyphs hang from the top of the line box the layout made, lineHeight above the origin.
    const float top = draw.origin.y + image->lineHeight;
    const Rect box{draw.origin.x, top - image->height, image->width, image->height};
    const std::array<Vec2, 4> corners = {Vec2{box.minX(), box.maxY()}, Vec2{box.maxX(), box.maxY()},
                                         Vec2{box.maxX(), box.minY()}, Vec2{box.minX(), box.minY()}};
    // Without a font, a faint box where the text would be keeps the gap visible.
    const SDL_Color c = vertexColor(draw.color, image->texture ? draw.opacity : draw.opacity * 0.35f);
    SDL_Vertex* v = addQuad(image->texture, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < 4; ++i) v[i] = {toWindow(draw.toWorld.apply(corners[i])), c, kWholeTexture[i]};
    quadIsText_ = image->texture != nullptr;
    closeQuad();
    quadIsText_ = false;
}

void SdlRenderer::drawParticles(const std::vector<ParticleDraw>& particles) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    for (const ParticleDraw& p : particles) {
        if (p.a <= 0 || p.size <= 0) continue;
        const SpriteFrame* frame = p.frame;
        const LoadedTexture* texture = nullptr;
        if (frame && !frame->placeholder && !frame->texture.empty() && frame->originalSize.width > 0 &&
            frame->originalSize.height > 0)
            texture = textures_.find(frame->texture);
        // Rotation is clockwise on screen; the world is y up.
        const float cs = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
        auto place = [&](float dx, float dy) {
            return toWindow({p.position.x + dx * cs + dy * sn, p.position.y - dx * sn + dy * cs});
        };
        const SDL_Color c{channel(p.r), channel(p.g), channel(p.b), channel(p.a)};
        const SDL_BlendMode blend = p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (!texture) {
            // A missing particle texture draws plain squares of the particle's colour.
            const float h = p.size / 2;
            const std::array<Vec2, 4> corners = {Vec2{-h, h}, Vec2{h, h}, Vec2{h, -h}, Vec2{-h, -h}};
            SDL_Vertex* v = addQuad(white_.get(), blend);
            for (size_t i = 0; i < 4; ++i) v[i] = {place(corners[i].x, corners[i].y), c, kWholeTexture[i]};
            closeQuad();
            continue;
        }
        const FrameQuad quad = frameQuad(*frame, false);
        const float sx = p.size / frame->originalSize.width, sy = p.size / frame->originalSize.height;
        const float cx = frame->originalSize.width / 2, cy = frame->originalSize.height / 2;
        const float su = 1 / texture->width, sv = 1 / texture->height;
        SDL_Vertex* v = addQuad(texture->texture, blend);
        for (size_t i = 0; i < 4; ++i) {
            v[i] = {place((quad.position[i].x - cx) * sx, (quad.position[i].y - cy) * sy),
                    c,
                    {quad.texel[i].x * su, quad.texel[i].y * sv}};
        }
        closeQuad();
    }
}

void SdlRenderer::setClip(const Rect& clip) {
    flush();
    settleOpening();
    if (clip.size.width <= 0 || clip.size.height <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::lround(clip.minX()));
    const int x1 = static_cast<int>(std::lround(clip.maxX()));
    const int top = static_cast<int>(std::lround(viewSize_.height - clip.maxY()));
    const int bottom = static_cast<int>(std::lround(viewSize_.height - clip.minY()));
    const SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderer::beginLayer() {
    if (inLayer_) return false;  // one layer at a time
    const int w = std::max(1, static_cast<int>(std::lround(viewSize_.width)));
    const int h = std::max(1, static_cast<int>(std::lround(viewSize_.height)));
    if (!layer_) {
        layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!layer_) return false;  // no render targets here: the caller fades node by node
        SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_BLEND);
    }
    flush();
    settleOpening();
    layerTarget_ = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, layer_.get()) != 0) return false;
    // A target of the view's size in pixels: the view's points map one to one, with no scaling.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    inLayer_ = true;
    return true;
}

void SdlRenderer::endLayer(float opacity) {
    if (!inLayer_) return;
    flush();
    SDL_SetRenderTarget(renderer_, layerTarget_);
    inLayer_ = false;
    SDL_SetTextureAlphaMod(layer_.get(), channel(opacity));
    SDL_RenderCopy(renderer_, layer_.get(), nullptr, nullptr);
}

}  // namespace eng::sdl
