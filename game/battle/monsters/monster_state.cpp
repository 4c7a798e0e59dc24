// What the monsters show of themselves in a snapshot.
#include "engine/core/nodes/sprite.h"
#include "engine/core/state_visitor.h"
#include "game/battle/monsters/battle_monsters.h"

// Dead monsters stay in the list, so its length is no answer; a monster counts while the hit
// points at its tag are above 0. A negative tag is ruled out before the cast, which would turn it
// into a huge index.
int BattleMonsters::aliveCount(MonsterKindId id) const {
    const MonsterKind& k = kind(id);
    int alive = 0;
    for (const auto& monster : k.monsters) {
        const int tag = monster->getTag();
        if (tag >= 0 && static_cast<std::size_t>(tag) < k.hitPoints.size() &&
            k.hitPoints[static_cast<std::size_t>(tag)] > 0)
            ++alive;
    }
    return alive;
}

// The alive number is recounted on each visit, while spawnCount and killed are stored totals. Each
// beginGroup needs its endGroup, or the values after it would land inside the wrong group.
void BattleMonsters::visitState(eng::StateVisitor& v) {
    v.beginGroup("kinds");
    for (MonsterKindId id : kAllMonsterKinds) {
        v.beginGroup(monsterKindKey(id));
        v.value("spawnCount", kind(id).spawnCount);
        v.value("alive", aliveCount(id));
        v.value("killed", kind(id).killed);
        eng::listFields(v, "hitPoints", kind(id).hitPoints);
        eng::listFields(v, "lastHitBy", kind(id).lastHitBy);
        v.endGroup();
    }
    v.endGroup();
    v.beginGroup("monsterShots");
    v.value("ranged", shots(MonsterShotId::Ranged).shotCounter);
    v.value("smallBoss", shots(MonsterShotId::SmallBoss).shotCounter);
    v.endGroup();
    // The burst sizes drive later spawns, so scripts may set them; the hit count only records.
    v.field("sproutSize", spawn_.sproutSize);
    v.field("carrierSpawnCount", spawn_.carrierSpawnCount);
    v.value("podHitDetected", podHitsDetected_);
}
