#pragma once

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

// One kind of monster shot. A shot keeps its place (and its tag) for the whole battle: once spent it
// is hidden and parked off screen, never reused.
struct MonsterShotKind {
    std::vector<std::shared_ptr<eng::Sprite>> shots;
    std::vector<int> hitPoints;  // by shot tag; 1 while it can hurt, 0 once spent on the pod
    int shotCounter = 0;         // the next shot's tag
};
