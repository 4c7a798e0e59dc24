#pragma once

#include <memory>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"

namespace eng {
class KeyValueStore;
}

// The first screen: the logo for one second, then a cross-fade to the main menu. Its set-up is
// the first to compute the screen scale factors.
class CSplashLayer : public eng::Layer, public eng::StateSource {
public:
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;

    CSplashLayer();
    static std::shared_ptr<CSplashLayer> create();
    static eng::ScenePtr scene();

    const char* typeName() const override { return "CSplashLayer"; }
    bool init() override;
    void visitState(eng::StateVisitor& v) override;

    // Leaves for the main menu.
    void RunGameScreen(eng::Node* sender);

private:
    eng::KeyValueStore& store_;
};
