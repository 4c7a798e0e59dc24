#pragma once

#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {

struct SpriteFrame;

struct SpriteDraw {
    const SpriteFrame* frame;
    Transform toWorld;  // maps the frame's content rectangle (0, 0, w, h) to the world
    Color3B color;
    float opacity;  // 0..1
    bool flipX;
};

struct TextDraw {
    std::string font;
    float fontSize;
    std::string text;  // one line
    Vec2 origin;       // lower-left corner of the line in node space
    Transform toWorld;
    Color3B color;
    float opacity;
};

struct ParticleDraw {
    const SpriteFrame* frame;  // texture of every particle
    Vec2 position;             // world space
    float size;                // diameter in world points
    float rotation;
    float r, g, b, a;  // 0..1
    bool additive;
};

// Where the node tree draws itself: the SDL renderer in the window and offscreen, nothing headless.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void drawSprite(const SpriteDraw& draw) = 0;
    virtual void drawRect(const Transform& toWorld, Size size, Color3B color, float opacity) = 0;
    virtual void drawText(const TextDraw& draw) = 0;
    virtual void drawParticles(const std::vector<ParticleDraw>& particles) = 0;
    // Limits drawing to a window rectangle; an empty rectangle lifts the limit.
    virtual void setClip(const Rect& clip) = 0;

    // Draws what follows, until endLayer, into a picture of its own on opaque black, which endLayer
    // then lays over what was drawn before at `opacity`: a whole scene fading as one picture, its
    // overlapping parts not showing through each other. False when the backend has no layers;
    // the caller then draws with the opacity applied node by node instead.
    virtual bool beginLayer() { return false; }
    virtual void endLayer(float /*opacity*/) {}
};

}  // namespace eng
