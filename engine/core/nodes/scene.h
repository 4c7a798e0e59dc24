#pragma once

#include <memory>

#include "engine/core/nodes/node.h"

namespace eng {

class PhysicsWorld;

// The root of a screen's tree; may own a physics world that its bodies live in.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    static std::shared_ptr<Scene> createWithPhysics();
    Scene();
    ~Scene() override;
    const char* typeName() const override { return "Scene"; }

    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace eng
