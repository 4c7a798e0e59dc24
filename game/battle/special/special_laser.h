#pragma once

#include <functional>
#include <string>

#include "game/battle/special/special_laser_state.h"
#include "game/common/stored_values.h"

namespace eng {
class Node;
}

struct Arena;
struct HudNodes;
struct PodNodes;
struct SpecialGauge;
struct TutorialState;

// What the special laser reads and writes that others hold. The frame passes are given the
// battle clock's time.
struct SpecialLaserStage {
    TutorialState* tutorial = nullptr;    // aiming practised: a shorter special
    const PodNodes* pod = nullptr;        // the beam starts at the pod, which stops meanwhile
    const Arena* arena = nullptr;         // the arena dims; the window sets the beam's reach
    const HudNodes* hud = nullptr;        // the countdown and the prompt
    const SpecialGauge* gauge = nullptr;  // the shade over the uncharged share
};

// What the special laser causes elsewhere.
struct SpecialLaserHooks {
    std::function<void(float scale)> timeScale;
    std::function<void()> idlePod;  // the pod's idle loop under the controls' tag
    std::function<void(const std::string& sound)> sound;
    std::function<void()> beamHits;  // the beam's pass over the monsters
    StoredValues store;              // aiming practised, kept at once
};

// The special gauge and the special laser it switches on when full: the beam, its countdown, its
// end, and the aiming practice that shortens it. Operation names follow the battle's own, which
// forward here.
class SpecialLaser {
public:
    void setUp(const SpecialLaserStage& stage, SpecialLaserHooks hooks);

    // The beam, built once in the game layer, hidden until the special mode shows and turns it.
    void initialize_specialLaser(eng::Node& gameLayer, int podVersion, float scale);
    // Redraws the special gauge; a full gauge switches the special laser on.
    void gauge_update(double now);
    void coverUnchargedGauge();

    // The frame passes, in the order the frame loop runs them.
    void endSpecialLaserWhenDue(double now);
    void countAimingPractice(double now);
    void countDownSpecialLaser(double now);

    SpecialLaserState state;

private:
    void switchSpecialLaserOn(double now);

    SpecialLaserStage stage_;
    SpecialLaserHooks hooks_;
};
