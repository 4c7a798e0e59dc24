#pragma once

#include <memory>

namespace eng {
class PhysicsBody;
class Sprite;
struct Animation;
}  // namespace eng

// The pod and what rides on it.
struct PodNodes {
    // Action tags on the pod.
    static constexpr int kIdleTag = 1;      // the idle loop started at set-up
    static constexpr int kControlsTag = 2;  // idle or thrust-then-idle started by the controls
    static constexpr int kSpecialTag = 3;   // the special animation
    static constexpr int kPodNodeTag = 1;
    static constexpr int kAttackRadiusTag = 4;

    std::shared_ptr<eng::Sprite> pod;
    std::shared_ptr<eng::Sprite> turret;
    std::shared_ptr<eng::Sprite> attackRadius;
    std::shared_ptr<eng::PhysicsBody> body;
    std::shared_ptr<const eng::Animation> idleAnimation;
    std::shared_ptr<const eng::Animation> specialAnimation;
};
