// The shot gate: a candidate is shot only when the game is not held by a hint, a slot has
// ammunition and the cool-down has passed; it picks the shot by the weapon in use.
#include <cmath>

#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/battle_guns.h"

namespace {

// Folds an angle into the range from -180 up to but not including 180, so 180 becomes -180. Larger
// angles lose as many turns as needed, but a low one gains a single turn, so the input must not be
// below -540.
float normalised(float degrees) {
    while (degrees >= 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

// Returns true when a shot was fired, which checkEnemiesWithinRadius uses to record the last
// target. The slot switch comes before the cool-down test, so a dry slot is changed even while the
// guns are still waiting.
bool BattleGuns::launch_projectile(eng::Node* target, double now, bool held) {
    if (!target || held) return false;
    const bool usingSlot1 = weapons.weaponInUse == weapons.equip1;
    const bool usingSlot2 = weapons.weaponInUse == weapons.equip2;
    // With slot 1 in use at 0 and slot 2 at 5, the weapon is switched. If both slots hold the same
    // weapon, it counts as slot 1.
    if (usingSlot1 && weapons.slot1Ammo < 1 && weapons.slot2Ammo > 0) {
        hooks_.switchWeapon();
    } else if (!usingSlot1 && usingSlot2 && weapons.slot2Ammo < 1 && weapons.slot1Ammo > 0) {
        hooks_.switchWeapon();
    }
    if (weapons.slot1Ammo < 1 && weapons.slot2Ammo < 1) return false;
    // The comparison is strict: at exactly nextFireTime the shot still waits.
    if (!(now > weapons.nextFireTime)) return false;

    // Read after the possible switch, so the shot, its code and its interval belong to the weapon
    // now in use.
    const int variant = weapons.variantOf(weapons.weaponInUse);
    const int code = weapon_table::codeOf(weapons.weaponInUse, variant);
    const auto index = weapon_table::indexOfCode(code);
    if (!index) return false;  // no weapon in use: nothing to fire
    const weapon_table::Variant& shot = weapon_table::kVariants[static_cast<std::size_t>(*index)];

    const eng::Vec2 from = stage_.pod->pod->getPosition();
    const eng::Vec2 to = target->getPosition();
    // The minus turns atan2's counter-clockwise angle into a clockwise one: a target straight
    // along positive y gives -90.
    const float heading = -std::atan2(to.y - from.y, to.x - from.x) * battle_geometry::kDegreesPerRadian;
    const float rotation = normalised(stage_.pod->turret->getRotation());
    // Adding the folded difference turns the short way round. From 170 to a heading of -170 the
    // difference -340 folds to 20, so the turret is set to 190, which the next shot folds back to
    // -170.
    stage_.pod->turret->setRotation(rotation + normalised(heading - rotation));

    const weapon_table::Ranks ranks = weapons.ranks();
    switch (weapons.weaponInUse) {
        case weapon_table::kMachineGun:
            weapons.fireInterval = weapon_table::fireInterval(code, ranks);
            mg_fire(target, static_cast<float>(shot.projectileSpeed));
            break;
        case weapon_table::kLaser:
            weapons.fireInterval = weapon_table::fireInterval(code, ranks);
            laser_fire(target);
            break;
        default:
            if (variant == 1) {
                // Must be set before the call, since rocket_fire takes its speed from here.
                weapons.rocketSpeed = static_cast<float>(shot.projectileSpeed);
                rocket_fire(target);
                // The count is the number of the shot just fired. With a salvo length of 3, shots
                // 1 and 2 are followed by the short gap; shot 3 gets the full interval and puts
                // the count back to 1.
                if (weapons.mlrsSalvoCount >= weapon_table::kMlrsSalvoLength) {
                    weapons.fireInterval = weapon_table::fireInterval(code, ranks);
                    weapons.mlrsSalvoCount = 1;
                } else {
                    weapons.fireInterval = weapon_table::kMlrsSalvoGapMs;
                    ++weapons.mlrsSalvoCount;
                }
            } else {
                weapons.rocketSpeed = static_cast<float>(shot.projectileSpeed);
                weapons.fireInterval = weapon_table::fireInterval(code, ranks);
                rocket_fire(target);
            }
            break;
    }
    // Counted from this shot's time, not from the previous due time, so a late shot does not bring
    // the next one closer.
    weapons.nextFireTime = now + weapons.fireInterval;
    return true;
}
