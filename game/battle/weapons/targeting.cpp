// The targeting pass: each kind in a fixed order offers its first live monster in range to the
// shot gate; the cool-down lets at most one of them be shot in a frame.
#include <array>

#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/battle_guns.h"

namespace {

struct KindInOrder {
    MonsterKindId id;
    bool mustBeVisible;  // small monsters and crystal miners hide while they are out of play
};

constexpr std::array<KindInOrder, kMonsterKindCount> kTargetOrder{{
    {MonsterKindId::SmallBoss, false},
    {MonsterKindId::Small, true},
    {MonsterKindId::CrystalMiner, true},
    {MonsterKindId::Medium, false},
    {MonsterKindId::Big, false},
    {MonsterKindId::Ranged, false},
    {MonsterKindId::CarrierBoss, false},
}};

float hitPointsOf(const MonsterKind& kind, const eng::Node& monster) {
    const int tag = monster.getTag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= kind.hitPoints.size()) return 0;
    return kind.hitPoints[static_cast<std::size_t>(tag)];
}

}  // namespace

void BattleGuns::checkEnemiesWithinRadius(double now, bool held) {
    const eng::Rect range = stage_.pod->attackRadius->getBoundingBox();
    for (const KindInOrder& k : kTargetOrder) {
        const MonsterKind& kind = stage_.monsters->kind(k.id);
        for (const auto& monster : kind.monsters) {
            if (k.mustBeVisible && !monster->isVisible()) continue;
            if (!stage_.arena->rect.containsPoint(monster->getPosition())) continue;
            if (!(hitPointsOf(kind, *monster) > 0)) continue;
            if (!monster->getBoundingBox().intersectsRect(range)) continue;
            if (launch_projectile(monster.get(), now, held))
                weapons.lastTarget = ShotTarget{stage_.monsters->stats(k.id).kindName, monster->getTag()};
            break;
        }
    }
}
