// The battle's copy of the weapon table, and what changes when a weapon becomes the one in use.
#include <algorithm>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/hello_world.h"

// Fills the three tables side by side, so an index found in ammoCodeTable also fits the ammo and
// damage tables. getWeaponAttributes and set_weapon read them, so this has to run first, and the
// ranks must already be in place because the damages are worked out once, here.
void HelloWorld::initialize_weaponAttributes() {
    for (std::size_t i = 0; i < weapon_table::kVariants.size(); ++i) {
        weapons.ammoCodeTable[i] = weapon_table::kVariants[i].code;
        weapons.ammoBaseTable[i] = weapon_table::kVariants[i].baseAmmo;
    }
    weapons.variantDamageTable = weapon_table::damageTable(weapons.ranks());
}

// Gives the base ammunition through out, before any pod-version bonus. Weapon 2 with variant 1
// makes code 21, found at index 4, so out becomes 40.
void HelloWorld::getWeaponAttributes(int& out, int weaponId) {
    const int code = weapon_table::codeOf(weaponId, weapons.variantOf(weaponId));
    eng::logf("weaponFind %d", code);
    const auto& codes = weapons.ammoCodeTable;
    const auto at = std::find(codes.begin(), codes.end(), code);
    // A weapon the table does not know (a hand-edited save) holds nothing.
    out = at == codes.end() ? 0 : weapons.ammoBaseTable[static_cast<std::size_t>(at - codes.begin())];
}

// Refreshes what depends on the weapon: turret frame, the damage of its own family and, for
// rockets, the blast scales. It does not change weaponInUse; switchWeaponInGame does that itself.
void HelloWorld::set_weapon(int weaponId) {
    const int variant = weapons.variantOf(weaponId);
    const auto index = weapon_table::indexOfCode(weapon_table::codeOf(weaponId, variant));
    // An unknown code leaves before anything is written, so the turret and damages stay as they
    // were.
    if (!index) {
        eng::logf("set_weapon: no weapon %d variant %d", weaponId, variant);
        return;
    }
    const weapon_table::Variant& v = weapon_table::kVariants[static_cast<std::size_t>(*index)];
    weapons.turretFrameName = std::string(v.iconFrame);
    // One index serves both kVariants and the damage table, since damageTable fills its result in
    // kVariants order.
    const int damage = weapons.variantDamageTable[static_cast<std::size_t>(*index)];
    if (weaponId == weapon_table::kMachineGun) weapons.mgDamage = damage;
    if (weaponId == weapon_table::kLaser) weapons.laserDamage = damage;
    if (weaponId == weapon_table::kRocket) {
        weapons.rocketDamage = damage;
        const weapon_table::RocketBlast blast = weapon_table::rocketBlast(variant);
        weapons.rocketBlastScale = blast.blastScale;
        weapons.rocketEffectScale = blast.effectScale;
    }
    pod.turret->setSpriteFrame(weapons.turretFrameName);
}

// A null sprite or a weapon without a table row leaves the picture unchanged, so callers may pass
// a slot's id unchecked.
void HelloWorld::setWeaponIconFrame(eng::Sprite* sprite, int weaponId) {
    if (!sprite) return;
    if (const auto v = weapon_table::find(weaponId, weapons.variantOf(weaponId)))
        sprite->setSpriteFrame(std::string(v->iconFrame));
}

void HelloWorld::setWeaponLabelName(eng::Label* label, int weaponId) {
    if (!label) return;
    if (const auto v = weapon_table::find(weaponId, weapons.variantOf(weaponId)))
        label->setString(std::string(v->label));
}

// Changes just the picture on the turret; turretFrameName keeps the frame chosen by set_weapon.
void HelloWorld::returnDefaultFrame(const std::string& name) { pod.turret->setSpriteFrame(name); }
