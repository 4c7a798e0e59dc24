#pragma once

#include <memory>
#include <vector>

namespace eng {

class Node;
class PhysicsWorld;

// Holds a running subtree still while it lives, as the background holds the whole game: the
// actions, updates, timers and input listeners of every node under the root stop, and so does the
// physics world of the root's scene. Letting go resumes exactly what it paused: nodes that were
// paused already, or that left meanwhile, stay as they are.
class SubtreeFreeze {
public:
    explicit SubtreeFreeze(Node& root);
    ~SubtreeFreeze();
    SubtreeFreeze(const SubtreeFreeze&) = delete;
    SubtreeFreeze& operator=(const SubtreeFreeze&) = delete;

private:
    void freeze(Node& node);

    std::vector<std::weak_ptr<Node>> paused_;
    PhysicsWorld* world_ = nullptr;
    std::weak_ptr<Node> scene_;  // keeps world_ honest: the world lives as long as its scene
};

}  // namespace eng
