// The drops as a snapshot shows them.
#include <algorithm>

#include "engine/core/nodes/sprite.h"
#include "engine/core/state_visitor.h"
#include "game/battle/drops/battle_drops.h"

namespace {
// Both tests are needed, since a drop is taken by hiding it while it keeps its parent, and a crate
// by removing it from its parent.
int visibleCount(const DropState::List& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& s) {
        // A crate picked up has left the layer.
        return s->isVisible() && s->getParent() != nullptr;
    }));
}
}  // namespace

// Each list gives two numbers: everything made so far, and what is still there to take. Five kill
// crystals with two collected show as 5 and 3.
void BattleDrops::visitState(eng::StateVisitor& v) {
    v.beginGroup("drops");
    v.value("killCrystals", static_cast<int>(drops.killCrystals.size()));
    v.value("killCrystalsVisible", visibleCount(drops.killCrystals));
    v.value("rainCrystals", static_cast<int>(drops.rainCrystals.size()));
    v.value("rainCrystalsVisible", visibleCount(drops.rainCrystals));
    v.value("shipParts", static_cast<int>(drops.shipParts.size()));
    v.value("shipPartsVisible", visibleCount(drops.shipParts));
    v.value("crates", static_cast<int>(drops.crates.size()));
    v.value("cratesVisible", visibleCount(drops.crates));
    // Should equal the length of partTypes, as dropShipPart raises both together; a difference
    // means tags no longer match their types.
    v.value("partCount", drops.partCount);
    eng::listValues(v, "partTypes", drops.partTypes);
    v.field("nextCrateTime", drops.nextCrateTime);
    v.endGroup();
}
