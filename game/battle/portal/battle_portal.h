#pragma once

#include <functional>

#include "game/battle/portal/portal_state.h"
#include "game/common/stored_values.h"

namespace eng {
class Node;
}

struct Arena;
struct BattleClockState;
struct BattleProgress;
struct HintPictures;
struct PodNodes;

// What the portal reads and writes that others hold.
struct PortalStage {
    const Arena* arena = nullptr;              // the gate, its animation, the field and the window
    const PodNodes* pod = nullptr;             // the gate opens near the pod and takes it in
    BattleClockState* clock = nullptr;         // the ready flag
    const BattleProgress* progress = nullptr;  // the wave the gate opens at
    const HintPictures* hints = nullptr;       // the portal hint over the first gate
};

// What the portal causes elsewhere.
struct PortalHooks {
    // The hint was seen once: later gates open anywhere clear of the pod.
    StoredValues store;                                  // whether the portal hint was seen
    std::function<void(eng::Node* gate)> placeAnywhere;  // setPositionOfNode
    std::function<void()> normalSpeed;
    // Pushes the bonus stage over the battle and holds the battle still; false when it could not
    // be set up.
    std::function<bool()> coverWithBonusStage;
};

// The portal: it opens once per battle, at the first wave that is a multiple of 3 and not a boss
// wave, and the pod flying into its core goes to the bonus stage. Operation names follow the
// battle's own, which forward here.
class BattlePortal {
public:
    void setUp(const PortalStage& stage, PortalHooks hooks);

    void spawnPortal();
    void playerAndPortalCollision();

    PortalState state;

private:
    void placePortalNearPod();

    PortalStage stage_;
    PortalHooks hooks_;
};
