#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace eng {
class Sprite;
struct Animation;
}  // namespace eng

// The arena picture, its boundaries and the fixed things placed in it.
struct Arena {
    std::shared_ptr<eng::Sprite> background;
    std::shared_ptr<eng::Sprite> innerBoundary;  // hidden; its box bounds the pod
    std::shared_ptr<eng::Sprite> outerBoundary;
    eng::Rect rect;     // (0, 0, background box size): what the camera may show
    float podLeft = 0;  // pod limits measured once at set-up
    float podBottom = 0;
    eng::Size windowSize;  // the design window, kept at set-up
    eng::Size visibleSize;
    std::shared_ptr<eng::Sprite> specialBlastArea;  // its box is the reach of the special blast
    std::shared_ptr<eng::Sprite> portal;
    std::shared_ptr<const eng::Animation> portalAnimation;
};

// The pod's limits: right and top are the inner boundary's box size, left and bottom its
// lower-left corner.
struct PodLimits {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};
