#pragma once

#include <memory>
#include <string>

#include "engine/core/nodes/node.h"
#include "engine/resources/sprite_frame.h"

namespace eng {

// Shows one picture. Anchored at its centre; its content size is the frame's untrimmed size.
class Sprite : public Node {
public:
    // From an image file; a missing file shows a placeholder.
    static std::shared_ptr<Sprite> create(const std::string& file);
    // From a named frame of a loaded sprite sheet (falling back to an image of that name).
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    // From a frame already looked up by its name: the same sprite as createWithSpriteFrameName, for
    // callers that make many of one picture and look it up once.
    static std::shared_ptr<Sprite> createWithNamedFrame(SpriteFramePtr frame);

    const char* typeName() const override { return "Sprite"; }

    void setSpriteFrame(SpriteFramePtr frame);
    void setSpriteFrame(const std::string& frameName);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }

    void draw(RenderBackend& backend, const Transform& toWorld, float opacity) override;
    void inspect(NodeInfo& info) const override;

private:
    SpriteFramePtr frame_;
    bool fromFrameName_ = false;
};

}  // namespace eng
