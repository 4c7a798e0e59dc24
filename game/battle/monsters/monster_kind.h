#pragma once

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

// One kind of monster. `monsters` holds the sprites still in play, in spawn order; the other lists
// are indexed by a monster's tag (its spawn index) and only grow, so a tag stays valid after its
// monster has left play.
struct MonsterKind {
    std::vector<std::shared_ptr<eng::Sprite>> monsters;
    std::vector<float> hitPoints;
    std::vector<int> lastHitBy;
    std::vector<double> actionTimes;
    int spawnCount = 0;
    int killed = 0;  // kills of the kind by any weapon or blast
};
