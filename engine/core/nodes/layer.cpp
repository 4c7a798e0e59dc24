/*
 * Sizes layers and fills the coloured ones with a rectangle. The factories run init first, which
 * takes the window size from the current Director; a coloured layer then sets its own colour,
 * opacity and size.
 */
#include "engine/core/nodes/layer.h"

#include "engine/core/director.h"
#include "engine/core/render_backend.h"

namespace eng {

Layer::Layer() = default;

std::shared_ptr<Layer> Layer::create() {
    auto l = std::make_shared<Layer>();
    l->init();
    return l;
}

bool Layer::init() {
    // With no current Director the content size is left as it was.
    if (Director* d = Director::current()) setContentSize(d->getWinSize());
    return true;
}

std::shared_ptr<LayerColor> LayerColor::create(Color3B color, float opacity, Size size) {
    auto l = std::make_shared<LayerColor>();
    l->init();
    l->setColor(color);
    l->setOpacity(opacity);
    // Must follow init, which would otherwise replace this size with the window's.
    l->setContentSize(size);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color3B color, float opacity) {
    Director* d = Director::current();
    return create(color, opacity, d ? d->getWinSize() : Size{});
}

void LayerColor::draw(RenderBackend& backend, const Transform& toWorld, float opacity) {
    if (opacity <= 0) return;
    backend.drawRect(toWorld, getContentSize(), getColor(), opacity);
}

}  // namespace eng
