#pragma once

// Which battle bodies are paired at all. Only pairs that a contact rule reacts to, or whose push
// shows, are paired: the pod with everything, a chasing kind with its own kind (their bumps),
// supply crates with everything, gibs with everything but gibs. Monsters of different kinds, two
// small bosses or two crystal miners, and two gibs are never paired: no rule reacts to them, and a
// chasing monster's straight leg puts it back where the push moved it on the next frame, so a pile
// of them costs the broad phase nothing instead of a contact for every two bodies.

#include <cstdint>

#include "engine/physics/physics_body.h"
#include "game/battle/monsters/monster_roster.h"

namespace body_pairing {

inline constexpr uint32_t kAll = 0xFFFFFFFFu;

// One group bit per type code. The pod and supply crates keep the engine's default (every group,
// every mask), so they pair with everything.
constexpr uint32_t groupOf(int typeCode) { return typeCode > 0 && typeCode < 32 ? 1u << typeCode : 0u; }

constexpr uint32_t maskOf(int typeCode) {
    const uint32_t shared =
        groupOf(type_code::kPod) | groupOf(type_code::kSupplyCrate) | groupOf(type_code::kGib);
    switch (typeCode) {
        case type_code::kSmall:
        case type_code::kMedium:
        case type_code::kBig:
        case type_code::kRanged:
            return shared | groupOf(typeCode);
        case type_code::kSmallBoss:
        case type_code::kCrystalMiner:
            return shared;
        case type_code::kGib:
            return kAll & ~groupOf(type_code::kGib);
        default:
            return kAll;
    }
}

inline void pairByTypeCode(eng::PhysicsBody& body, int typeCode) {
    body.setPairGroupBitmask(groupOf(typeCode));
    body.setPairMask(maskOf(typeCode));
}

}  // namespace body_pairing
