#pragma once

#include <memory>

#include "engine/core/nodes/scene.h"

// How every screen class is made: the constructor gives the fields their defaults, init() is
// the set-up (base initialiser first), and the scene factory puts the one layer in a new scene.
namespace screen_pattern {

enum class World { None, Physics };

// The layer after its set-up, or nullptr when the set-up failed.
template <class Layer>
std::shared_ptr<Layer> create() {
    auto layer = std::make_shared<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene holding a new layer as its only child; nullptr when the layer could not be set up.
template <class Layer>
eng::ScenePtr scene(World world) {
    auto layer = Layer::create();
    if (!layer) return nullptr;
    eng::ScenePtr scene = world == World::Physics ? eng::Scene::createWithPhysics() : eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace screen_pattern
