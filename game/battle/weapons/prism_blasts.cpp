// PRISM blast markers reach out to monsters beside them with chain beams; the beams do the damage.
#include "engine/core/nodes/sprite.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/weapons/battle_guns.h"

namespace {
constexpr int kMarkerActionTag = 1;
}

void BattleGuns::releasePrismChainBeams() {
    for (const auto& marker : shots.laserBlasts) {
        if (!marker->getActionByTag(kMarkerActionTag)) continue;
        for (MonsterKindId id :
             {MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::Big, MonsterKindId::Ranged})
            laserAoe(stage_.monsters->kind(id), marker.get());
    }
}

void BattleGuns::laserAoe(MonsterKind& kind, eng::Sprite* marker) {
    // Each marker examines one new monster of a kind per frame, whether or not it reaches it.
    const int tag = marker->getTag();
    for (const auto& monster : kind.monsters) {
        const int index = monster->getTag();
        if (index < 0 || static_cast<std::size_t>(index) >= kind.hitPoints.size() ||
            static_cast<std::size_t>(index) >= kind.lastHitBy.size())
            continue;
        const auto i = static_cast<std::size_t>(index);
        if (!monster->isVisible() || !(kind.hitPoints[i] > 0) || kind.lastHitBy[i] == tag) continue;
        kind.lastHitBy[i] = tag;
        if (marker->getBoundingBox().intersectsRect(monster->getBoundingBox()))
            laser_fire2(marker, monster.get());
        return;
    }
}
