// What the weapons show of themselves in a snapshot, and the fields scripts may set.
#include "engine/core/nodes/sprite.h"
#include "engine/core/state_visitor.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/weapon_state.h"

// Walks the weapon state through the visitor in a fixed order: the tunable fields first, then the
// damage table as a list, then values worked out at the moment of the call. Entries passed as
// plain values, or as fields with false, are there to be read and not set. The shot lists appear
// as lengths alone, so a snapshot tells how many shots are in flight but not where they are.
void BattleGuns::visitState(eng::StateVisitor& v) {
    const PodNodes& pod = *stage_.pod;
    v.field("fireInterval", weapons.fireInterval);
    v.field("nextFireTime", weapons.nextFireTime);
    v.field("rocketSpeed", weapons.rocketSpeed);
    v.field("mlrsSalvoCount", weapons.mlrsSalvoCount);
    v.field("projectileTagCounter", weapons.projectileTagCounter);
    // These three are held apart from variantDamageTable, so writing one leaves the table's entry
    // for that weapon as it was.
    v.field("mgDamage", weapons.mgDamage);
    v.field("laserDamage", weapons.laserDamage);
    v.field("rocketDamage", weapons.rocketDamage);
    v.field("rocketBlastScale", weapons.rocketBlastScale);
    v.field("rocketEffectScale", weapons.rocketEffectScale);
    v.field("mgRank", weapons.mgRank, false);
    v.field("laserRank", weapons.laserRank, false);
    v.field("rocketRank", weapons.rocketRank, false);
    // The table is filled once from the stored ranks; scripts change the ranks in the store.
    v.beginList("variantDamageTable");
    // Each entry is named by its index, which follows the table's code order: "0" is code 10 and
    // "3" is code 20.
    for (std::size_t i = 0; i < weapons.variantDamageTable.size(); ++i)
        v.field(std::to_string(i).c_str(), weapons.variantDamageTable[i]);
    v.endList();
    v.value("turretFrameName", weapons.turretFrameName);
    // Without a turret node this reads 0, the same as an unturned turret.
    v.value("turretRotation", static_cast<double>(pod.turret ? pod.turret->getRotation() : 0.0f));
    if (weapons.lastTarget) {
        v.beginGroup("lastTarget");
        v.value("kind", weapons.lastTarget->kindName);
        v.value("tag", weapons.lastTarget->tag);
        v.endGroup();
    } else {
        v.nullValue("lastTarget");
    }
    v.beginGroup("shots");
    v.value("mgProjectiles", static_cast<int>(shots.mgProjectiles.size()));
    v.value("laserBeams", static_cast<int>(shots.laserBeams.size()));
    v.value("rocketProjectiles", static_cast<int>(shots.rocketProjectiles.size()));
    v.value("chainBeams", static_cast<int>(shots.chainBeams.size()));
    v.value("cannonBlasts", static_cast<int>(shots.cannonBlasts.size()));
    v.value("laserBlasts", static_cast<int>(shots.laserBlasts.size()));
    v.value("rocketBlasts", static_cast<int>(shots.rocketBlasts.size()));
    v.endGroup();
}
