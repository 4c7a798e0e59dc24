#pragma once

#include "engine/math/geometry.h"
#include "game/battle/monsters/monster_roster.h"

namespace eng {
class Node;
}

// How a kill ends for its kind.
enum class MonsterEnding : int {
    Remove = 0,        // taken out of play
    CompleteZone = 1,  // the carrier boss: hidden, and the zone is complete
    StartRain = 2,     // the crystal miner: a crystal rain, then taken out of play
};

// One kind as a hit pass sees it: which kind, how its kills end and what they score.
struct HitTarget {
    MonsterKindId kind;
    MonsterEnding ending = MonsterEnding::Remove;
    int killScore = 1;
};

// The rectangle half as wide and high as the node's box, centred on its position: what shots,
// blasts and the pod must meet to touch a monster.
eng::Rect hitBox(const eng::Node& node);
// The same, from the node's position and the size of its box.
eng::Rect hitBoxWithin(eng::Vec2 position, eng::Size box);
