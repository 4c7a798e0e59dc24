/*
 * The constructor pauses the tree from the root down and remembers only what it paused itself. The
 * destructor works from that list, not from the tree, and its weak pointers let nodes die in the
 * meantime.
 */
#include "engine/core/subtree_freeze.h"

#include "engine/core/nodes/node.h"
#include "engine/core/nodes/scene.h"
#include "engine/physics/physics_world.h"

namespace eng {

SubtreeFreeze::SubtreeFreeze(Node& root) {
    freeze(root);
    Scene* scene = root.getScene();
    if (scene && scene->getPhysicsWorld() && !scene->getPhysicsWorld()->isPaused()) {
        world_ = scene->getPhysicsWorld();
        world_->setPaused(true);
        scene_ = scene->shared_from_this();
    }
}

SubtreeFreeze::~SubtreeFreeze() {
    for (const auto& weak : paused_) {
        auto node = weak.lock();
        // A node that left the running tree meanwhile is paused by its exit and stays so.
        if (node && node->isRunning() && node->isPaused()) node->resume();
    }
    // world_ is a raw pointer, so it is used only while the scene that owns it still exists.
    if (world_ && !scene_.expired()) world_->setPaused(false);
}

void SubtreeFreeze::freeze(Node& node) {
    if (node.isRunning() && !node.isPaused()) {
        node.pause();
        paused_.push_back(node.shared_from_this());
    }
    for (const auto& child : node.getChildren()) freeze(*child);
}

}  // namespace eng
