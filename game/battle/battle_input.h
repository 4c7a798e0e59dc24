#pragma once

#include <memory>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class Sprite;
}

// Touch steering: the speed a tap gives, the two tap markers and the touch lock of the hints.
struct BattleInput {
    static constexpr int kTapToMove = 2;
    static constexpr float kBaseSpeed = 100.0f;
    static constexpr float kSpeedStep = 50.0f;

    int movementMode = kTapToMove;  // the only steering mode there is
    float podSpeed = kBaseSpeed;
    int tapMarkerToggle = 0;  // which marker the next tap moves
    eng::Vec2 touchStart;
    double touchLockTime = 1.0;  // taps are ignored until the battle clock passes this
    // The two hidden markers of the last two taps; their overlap decides the speed.
    std::vector<std::shared_ptr<eng::Sprite>> tapMarkers;
};
