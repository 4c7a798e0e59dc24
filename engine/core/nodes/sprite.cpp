/*
 * Builds sprites from an image file or a sheet frame and hands them to the backend; every factory
 * goes through createWithSpriteFrame, and the pointer form of setSpriteFrame is the one place that
 * stores the frame and sizes the node to it.
 */
#include "engine/core/nodes/sprite.h"

#include "engine/core/render_backend.h"
#include "engine/resources/resources.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = createWithSpriteFrame(resources().imageFrame(file));
    s->fromFrameName_ = false;
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithNamedFrame(resources().spriteFrameOrFallback(frameName));
}

std::shared_ptr<Sprite> Sprite::createWithNamedFrame(SpriteFramePtr frame) {
    auto s = createWithSpriteFrame(std::move(frame));
    s->fromFrameName_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = std::make_shared<Sprite>();
    s->setAnchorPoint({0.5f, 0.5f});
    s->setSpriteFrame(std::move(frame));
    return s;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    // Reads frame_ because the move has left the argument null. Without a frame the size falls
    // back to a default Size, and draw and inspect return early.
    setContentSize(frame_ ? frame_->originalSize : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(resources().spriteFrameOrFallback(frameName));
    // The pointer overload leaves this flag alone, so it is set here for inspect to report as
    // imageIsFrame.
    fromFrameName_ = true;
}

void Sprite::draw(RenderBackend& backend, const Transform& toWorld, float opacity) {
    if (!frame_ || opacity <= 0) return;
    backend.drawSprite({frame_.get(), toWorld, getColor(), opacity, isFlippedX()});
}

void Sprite::inspect(NodeInfo& info) const {
    if (!frame_) return;
    info.image = frame_->name;
    info.imageIsFrame = fromFrameName_;
}

}  // namespace eng
