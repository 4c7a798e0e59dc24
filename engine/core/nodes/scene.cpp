#include "engine/core/nodes/scene.h"

#include "engine/core/director.h"
#include "engine/physics/physics_world.h"

namespace eng {

Scene::Scene() {
    if (Director* d = Director::current()) setContentSize(d->getWinSize());
}

// Children go first so their bodies leave the world before it is destroyed.
Scene::~Scene() { removeAllChildren(true); }

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

std::shared_ptr<Scene> Scene::createWithPhysics() {
    auto s = std::make_shared<Scene>();
    s->physicsWorld_ = std::make_unique<PhysicsWorld>();
    return s;
}

}  // namespace eng
