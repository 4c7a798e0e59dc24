#pragma once

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

// The pod's shots and the blast markers they leave. Each list holds a reference to its sprites; a
// sprite leaves its list through its own actions.
struct ShotLists {
    using List = std::vector<std::shared_ptr<eng::Sprite>>;
    List mgProjectiles;
    List laserBeams;
    List rocketProjectiles;
    List chainBeams;
    List cannonBlasts;
    List laserBlasts;
    List rocketBlasts;
};
