#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace eng {
class Sprite;
}

// The special gauge and the special laser it switches on.
struct SpecialLaserState {
    static constexpr int kCharged = 0;  // the gauge is full at 0
    static constexpr int kFirstLengthMs = 10000;
    static constexpr int kFirstCountdown = 10;
    static constexpr int kLengthMs = 5000;
    static constexpr int kCountdown = 5;

    int charge = 0;  // hit counter, -span after set-up
    float chargeSpan = 80.0f;
    float fillScale = 0.0f;  // the gauge fill's full horizontal scale
    bool on = false;
    bool firing = false;       // the beam is out and damaging
    bool blastActive = false;  // the special blast is running
    double endTimeMs = 1.0;
    int countdown = kCountdown;
    double nextCountdownStepMs = 0.0;
    double nextSoundMs = 0.0;
    eng::Vec2 savedPodVelocity;  // held while the special laser stops the pod
    bool aimed = false;          // the beam has been dragged during a special
    int aimingSeconds = 0;
    double nextAimingTickMs = 0.0;
    float beamRatio = 0.0f;  // beam picture width / beam reach
    // The beam sprite; made with the rest of the special laser's weapon pieces.
    std::shared_ptr<eng::Sprite> beam;
};
