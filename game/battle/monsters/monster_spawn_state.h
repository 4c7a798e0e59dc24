#pragma once

#include <array>

#include "game/battle/monsters/monster_roster.h"

// When each kind may spawn next. No spawn of a kind happens while the battle clock is not strictly
// past its due time, so a spawner called every frame adds at most one monster a frame.
struct MonsterSpawnGate {
    double intervalS = 0;      // seconds between spawns (small kind: between bursts)
    double nextSpawnTime = 0;  // battle clock, ms
};

struct MonsterSpawnState {
    std::array<MonsterSpawnGate, kMonsterKindCount> gates;
    int sproutCount = 0;        // small monsters of the running burst so far
    int sproutSize = 5;         // small monsters per burst
    int carrierSpawnCount = 0;  // small bosses of the running carrier burst, shared by all carriers

    MonsterSpawnGate& gate(MonsterKindId id) { return gates[kindIndex(id)]; }
};
