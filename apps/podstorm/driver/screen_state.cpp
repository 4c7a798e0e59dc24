/*
 * Both functions pick a scene's screen by the same rule, the first direct child that is an
 * eng::StateSource, so for the running scene the class name and the state belong to one layer.
 */
#include "driver/screen_state.h"

#include "engine/core/director.h"
#include "engine/core/state_visitor.h"

std::string screenClassName(const eng::Scene& scene) {
    // The screen is the scene's first layer that shows state; else its first child.
    for (const auto& child : scene.getChildren())
        if (dynamic_cast<eng::StateSource*>(child.get())) return child->typeName();
    const auto& children = scene.getChildren();
    // Without any child there is no front(), so the scene's own name stands in.
    return children.empty() ? scene.typeName() : children.front()->typeName();
}

eng::StateSource* runningStateSource(const eng::Director& director) {
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* source = dynamic_cast<eng::StateSource*>(child.get())) return source;
    return nullptr;
}
