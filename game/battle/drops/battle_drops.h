#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"
#include "game/battle/battle_progress.h"
#include "game/battle/drops/drop_state.h"
#include "game/common/stored_values.h"

namespace eng {
class Node;
class PhysicsBody;
class Sprite;
class StateVisitor;
}  // namespace eng

struct Arena;
struct HudNodes;
struct MonsterKind;
struct PodNodes;

// What the drops read and write that others hold.
// What only the pick-ups read: the pod that takes drops by flying over them, and the HUD they show
// the take on.
struct PickupReach {
    const PodNodes* pod = nullptr;  // the pod picks drops up by flying over them
    const HudNodes* hud = nullptr;  // the score label and the ship-part popup
};

struct DropStage {
    eng::Node* gameLayer = nullptr;         // arena space: the drops and crates
    BattleProgress* progress = nullptr;     // the run score, the zone art, the boss fight a rain ends
    const Arena* arena = nullptr;           // the arena's box (crates) and the window (the popup)
    const MonsterKind* carriers = nullptr;  // a rain ends the boss fight only with no carrier alive
    eng::Vec2 scale{1, 1};
    PickupReach pickup;
};

// What the drops cause elsewhere.
struct DropHooks {
    std::function<void(const std::string& sound)> sound;
    // A ship part picked up: one more of the type at the level, kept at once.
    StoredValues store;  // the ship parts kept, one more for each picked up
    // The pod touched a supply crate.
    std::function<void()> refillFromCrate;
};

// What kills and the crystal rain leave in the arena and the pod picks up: kill crystals, rain
// crystals and ship parts; and the supply crates drifting through it. Operation names follow the
// battle's own, which forward here.
class BattleDrops {
public:
    void setUp(const DropStage& stage, DropHooks hooks);

    void dropCrystal2(eng::Vec2 position, float spread);
    void dropCrystal(eng::Vec2 position, float spread);
    void dropShipPart(eng::Vec2 position, float spread);
    // The three pick-up passes: rain crystals, kill crystals, ship parts.
    void pickUpDrops();
    // A crystal rain from the node's position: it falls one crystal a frame.
    void startCrystalRain(eng::Node* at);
    void runCrystalRain(double now);
    // A crate every 3 to 5 s of battle clock.
    void spawnCrates(double now);
    eng::Sprite* spawnCrate(DropState::List& list, const std::string& frameName,
                            const std::string& animationPrefix, int collisionMask);
    void reposition_Supply(eng::Node* crate);
    // The pod touched the crate: it refills the ammunition and is gone.
    void pickUpCrate(eng::PhysicsBody* crateBody);
    // The snapshot's "drops" group.
    void visitState(eng::StateVisitor& v);

    DropState drops;
    CrystalRain rain;

private:
    DropStage stage_;
    DropHooks hooks_;
};
