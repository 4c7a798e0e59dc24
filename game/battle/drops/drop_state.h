#pragma once

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

// What kills and the crystal rain leave in the arena, and the supply crates drifting through it.
// A picked-up drop is only hidden; it keeps its place in its list.
struct DropState {
    using List = std::vector<std::shared_ptr<eng::Sprite>>;
    List killCrystals;
    List rainCrystals;
    List shipParts;              // a part's tag is its index in partTypes
    std::vector<int> partTypes;  // ShipPartKind of each part dropped, in order
    int partCount = 0;
    List crates;               // every crate made; a picked-up one leaves the layer but stays here
    double nextCrateTime = 0;  // battle clock; 0 brings the first crate on the first running frame
};
