#pragma once

#include <memory>

#include "engine/core/nodes/node.h"

namespace eng {

// A full-screen container. Screens derive from it; `init` is their set-up step.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* typeName() const override { return "Layer"; }
    // The base initialiser: sizes the layer to the window. Screens call it first.
    virtual bool init();
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color3B color, float opacity, Size size);
    static std::shared_ptr<LayerColor> create(Color3B color, float opacity);
    const char* typeName() const override { return "LayerColor"; }
    void draw(RenderBackend& backend, const Transform& toWorld, float opacity) override;
};

}  // namespace eng
