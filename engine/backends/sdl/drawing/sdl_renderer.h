#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/prescaled_copies.h"
#include "engine/backends/sdl/drawing/scaled_blends.h"
#include "engine/backends/sdl/pictures/text_cache.h"
#include "engine/backends/sdl/pictures/texture_cache.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "engine/core/render_backend.h"

namespace eng {
class Director;
class Scene;
}  // namespace eng

namespace eng::sdl {

// Draws the node tree through an SDL_Renderer it does not own (window or offscreen surface).
// Every picture is a quad, so any affine transform draws exactly. Quads wholly outside the view are
// dropped. Quads that share a texture and blend mode are sent to SDL in one batch of geometry; the
// batch goes out when the texture, blend mode or clip changes and at the end of the frame. On SDL's
// software renderer, which fills triangles pixel by pixel, a textured quad that is a rectangle (any
// turn, scale and flip, no skew) goes out as one rectangle copy instead.
//
// Window coordinates: the engine's origin is the bottom-left corner with y up, SDL's the top-left
// with y down, so a world point (x, y) lands at (x, viewHeight - y).
class SdlRenderer : public RenderBackend {
public:
    // `viewSize` is the renderer's logical size in points.
    SdlRenderer(SDL_Renderer* renderer, Size viewSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // One frame on a target cleared to `clear`: beginFrame, the clear, the director's tree,
    // endFrame. Does not present. The clear and the large pictures drawn first over it go out
    // together, at the first other drawing (see PrescaledCopies::drawOpening).
    void renderFrame(const Director& director, SDL_Color clear);
    // Ages the text cache, lifts the clip, and drops textures and text when the search paths changed.
    void beginFrame();
    // Sends what is still batched to SDL; call before reading pixels or presenting.
    void endFrame();

    void drawSprite(const SpriteDraw& draw) override;
    void drawRect(const Transform& toWorld, Size size, Color3B color, float opacity) override;
    void drawText(const TextDraw& draw) override;
    void drawParticles(const std::vector<ParticleDraw>& particles) override;
    void setClip(const Rect& clip) override;
    bool beginLayer() override;
    void endLayer(float opacity) override;

    // The surface a software renderer made on a surface draws into (a window's is found itself).
    void setPixelTarget(PixelTarget target);

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    Size viewSize() const { return viewSize_; }
    const TextCache& textCache() const { return text_; }
    const TextureCache& textureCache() const { return textures_; }
    const PrescaledCopies& prescaledCopies() const { return prescaled_; }
    const ScaledBlends& scaledBlends() const { return blends_; }
    // Batches of geometry, and quads sent as rectangle copies, since creation.
    unsigned long batchCount() const { return batches_; }
    unsigned long copyCount() const { return copies_; }
    void clearCaches();

private:
    // Opens a quad of four vertices in the batch for `texture` (null: untextured); the caller fills
    // them, clockwise from the picture's top-left, and then calls closeQuad.
    SDL_Vertex* addQuad(SDL_Texture* texture, SDL_BlendMode blend);
    void closeQuad();
    void dropQuad();
    // Sends the quad just closed as a rectangle copy, after the batch before it; false when no copy
    // draws it and it stays in the batch.
    bool copyQuad();
    void flush();
    // Sends the clear and the pictures held back at the frame's start.
    void settleOpening();
    // Decodes the next picture the resources want ready, one a frame.
    void preloadNext();
    // Lets go of the pictures of screens that have ended, a while after the running scene changed.
    void letGoOfEndedScreens(const Scene* running);
    void drawChecker(const Transform& toWorld, Size box, float opacity);
    SDL_FPoint toWindow(Vec2 world) const { return {world.x, viewSize_.height - world.y}; }

    SDL_Renderer* renderer_;
    Size viewSize_;
    TextureCache textures_;
    TextCache text_;
    TexturePtr checker_;
    TexturePtr white_;  // one white pixel: untextured particles, so additive blending holds
    TexturePtr layer_;  // the picture of beginLayer, one point a pixel, kept for the next layer
    SDL_Texture* layerTarget_ = nullptr;  // where drawing goes back to after the layer
    bool inLayer_ = false;
    std::vector<std::string> searchPaths_;  // the paths the textures were loaded from
    unsigned preloadGeneration_ = 0;        // the resources' preload list being worked through
    size_t preloadNext_ = 0;
    static constexpr unsigned long kReleaseAfterFrames = 60;
    const Scene* runningScene_ = nullptr;  // as last drawn
    unsigned long framesToRelease_ = 0;    // frames until the pictures of ended screens go
    unsigned long screenSince_ = 0;        // the texture cache's frame the running scene came in

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    unsigned long batches_ = 0;
    unsigned long copies_ = 0;
    bool copiesQuads_ = false;   // SDL's software renderer: rectangles are cheaper as copies
    PrescaledCopies prescaled_;  // large pictures scaled past the view's edge, kept scaled
    ScaledBlends blends_;        // tinted or faint copies whose look changes, blended here
    // The frame's clear is still to go out, with the pictures drawn so far (nothing else was).
    bool opening_ = false;
    SDL_Color openingClear_{};
    std::vector<PrescaledCopies::Layer> openingLayers_;
    bool quadIsPicture_ = false;  // the quad being closed shows a picture file (it never changes)
    bool quadIsText_ = false;     // or a line of text (the text cache says when it goes)
};

}  // namespace eng::sdl
