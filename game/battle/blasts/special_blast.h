#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"

namespace eng {
class Node;
}

struct Arena;
struct BattleLayers;
struct PodNodes;
struct SpecialLaserState;
struct TutorialState;

// What the special blast reads and writes that others hold.
struct SpecialBlastStage {
    const TutorialState* tutorial = nullptr;  // a hint card holds the game: no blast
    SpecialLaserState* special = nullptr;     // the special mode the blast shares, which ends it
    const Arena* arena = nullptr;             // the blast area; the arena's height turns the bomb
    const PodNodes* pod = nullptr;            // the bomb leaves from the pod
    const BattleLayers* layers = nullptr;     // the bomb and the cloud fly in the game layer
    eng::Vec2 scale{1, 1};
};

// What the special blast causes elsewhere.
struct SpecialBlastHooks {
    std::function<double()> refreshClock;  // the battle clock read again; returns the time
    std::function<void(const std::string& sound)> sound;
    std::function<void(float scale)> timeScale;
    std::function<void(eng::Node* bomb)> splitBomb;  // bombSplitAnimation
};

// The special blast of the bomb item and of a revive: everything it reaches dies (the pass over
// the kinds lives with the hits); here it goes off, and the bomb flies to where it does.
// Operation names follow the battle's own, which forward here.
class SpecialBlast {
public:
    void setUp(const SpecialBlastStage& stage, SpecialBlastHooks hooks);

    // The blast at the node.
    void special_explode(eng::Node* node);
    // The bomb item: it flies a pod's height away, splits and goes off.
    void dropBomb();

private:
    void bombArrived(eng::Node* bomb);

    SpecialBlastStage stage_;
    SpecialBlastHooks hooks_;
};
