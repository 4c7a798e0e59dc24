// The battle's copy of the weapon table, and what changes when a weapon becomes the one in use.
#include <algorithm>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/battle_layers.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

// Comes before the other operations, which work through stage_. The stage is copied, but its
// pointers still lead to the battle's live structs; the screen values are fixed as they were at
// this call.
void WeaponLoadout::setUp(const LoadoutStage& stage, std::function<void(const std::string&)> sound) {
    stage_ = stage;
    sound_ = std::move(sound);
}

// Fills the tables so that row i of each describes kVariants[i]. The look-ups below rely on this
// shared order: an index found by code serves for ammunition and damage alike.
void WeaponLoadout::initialize_weaponAttributes() {
    for (std::size_t i = 0; i < weapon_table::kVariants.size(); ++i) {
        stage_.weapons->ammoCodeTable[i] = weapon_table::kVariants[i].code;
        stage_.weapons->ammoBaseTable[i] = weapon_table::kVariants[i].baseAmmo;
    }
    // Damage is worked out from the ranks held now, so a later change of rank needs another call,
    // and then set_weapon to carry it to the weapon in use.
    stage_.weapons->variantDamageTable = weapon_table::damageTable(stage_.weapons->ranks());
}

// Looks up the code for the weapon's current variant and writes `out` in either case, so the
// caller need not preset it.
void WeaponLoadout::getWeaponAttributes(int& out, int weaponId) const {
    const int code = weapon_table::codeOf(weaponId, stage_.weapons->variantOf(weaponId));
    eng::logf("weaponFind %d", code);
    const auto& codes = stage_.weapons->ammoCodeTable;
    // The position in the code table is the row in the ammunition table: a code found at position
    // 3 gives ammoBaseTable[3].
    const auto at = std::find(codes.begin(), codes.end(), code);
    // A weapon the table does not know (a hand-edited save) holds nothing.
    out = at == codes.end() ? 0 : stage_.weapons->ammoBaseTable[static_cast<std::size_t>(at - codes.begin())];
}

// Needs initialize_weaponAttributes to have run, because the damage comes from the table filled
// there.
void WeaponLoadout::set_weapon(int weaponId) {
    const int variant = stage_.weapons->variantOf(weaponId);
    const auto index = weapon_table::indexOfCode(weapon_table::codeOf(weaponId, variant));
    // Returns before anything is written, so an unknown weapon leaves the turret and the damage
    // values as they were.
    if (!index) {
        eng::logf("set_weapon: no weapon %d variant %d", weaponId, variant);
        return;
    }
    const weapon_table::Variant& v = weapon_table::kVariants[static_cast<std::size_t>(*index)];
    stage_.weapons->turretFrameName = std::string(v.iconFrame);
    const int damage = stage_.weapons->variantDamageTable[static_cast<std::size_t>(*index)];
    // Each weapon has its own damage field, so choosing one leaves the values of the other two
    // untouched.
    if (weaponId == weapon_table::kMachineGun) stage_.weapons->mgDamage = damage;
    if (weaponId == weapon_table::kLaser) stage_.weapons->laserDamage = damage;
    if (weaponId == weapon_table::kRocket) {
        stage_.weapons->rocketDamage = damage;
        // These sizes depend on the variant and are kept in the weapon state, where rocket_fire
        // finds them.
        const weapon_table::RocketBlast blast = weapon_table::rocketBlast(variant);
        stage_.weapons->rocketBlastScale = blast.blastScale;
        stage_.weapons->rocketEffectScale = blast.effectScale;
    }
    stage_.pod->turret->setSpriteFrame(stage_.weapons->turretFrameName);
}

// A null sprite or a weapon without a table row is skipped, and the old picture stays.
void WeaponLoadout::setWeaponIconFrame(eng::Sprite* sprite, int weaponId) const {
    if (!sprite) return;
    if (const auto v = weapon_table::find(weaponId, stage_.weapons->variantOf(weaponId)))
        sprite->setSpriteFrame(std::string(v->iconFrame));
}

// Works like setWeaponIconFrame: with no row found, the label keeps its old text.
void WeaponLoadout::setWeaponLabelName(eng::Label* label, int weaponId) const {
    if (!label) return;
    if (const auto v = weapon_table::find(weaponId, stage_.weapons->variantOf(weaponId)))
        label->setString(std::string(v->label));
}
