// Ammunition from outside the guns: the refill item fills every slot by its capacity, a supply
// crate adds a tenth of it. Either ends the low-ammunition warning.
#include <climits>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

namespace {

// Counts may grow past a slot's capacity, but never past what an int holds.
int addClamped(int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; }

int crateRefillOf(int capacity) { return static_cast<int>(0.1 * capacity); }

}  // namespace

void WeaponLoadout::refillAmmunition() {
    WeaponState& weapons = *stage_.weapons;
    const HudNodes& hud = *stage_.hud;
    // Every filled slot gains its full capacity, whichever weapon is in use.
    weapons.slot1Ammo = addClamped(weapons.slot1Ammo, weapons.slot1.capacity);
    weapons.totalAmmo = addClamped(weapons.totalAmmo, weapons.slot1.capacity);
    if (weapons.slot2Filled()) {
        weapons.slot2Ammo = addClamped(weapons.slot2Ammo, weapons.slot2.capacity);
        weapons.totalAmmo = addClamped(weapons.totalAmmo, weapons.slot2.capacity);
    }
    const bool slot1InUse = weapons.weaponInUse == weapons.equip1 || !weapons.slot2Filled();
    const int inUse = slot1InUse ? weapons.slot1Ammo : weapons.slot2Ammo;
    const int other = slot1InUse ? weapons.slot2Ammo : weapons.slot1Ammo;
    hud.mainAmmoLabel->setString(ammoText(inUse));
    hud.secondaryAmmoLabel->setString(ammoText(other));
    placeAmmoIcons();
    stopLowAmmoWarning();
    sound_("powerup.wav");
}

void WeaponLoadout::stopLowAmmoWarning() {
    const HudNodes& hud = *stage_.hud;
    hud.lowAmmoSign->stopAllActions();
    hud.lowAmmoSign->setVisible(false);
    stage_.weapons->lowAmmoWarned = false;
    hud.mainAmmoLabel->stopAllActions();
    hud.mainAmmoLabel->setColor(battle_style::kTextColour);
    // The warning flashes the icon as well; left running, it would flash red for the rest of the
    // battle, and a second warning would stack another flash on it.
    hud.mainWeaponIcon->stopAllActions();
    hud.mainWeaponIcon->setColor(eng::colors::white);
}

void WeaponLoadout::refillFromCrate() {
    WeaponState& weapons = *stage_.weapons;
    const HudNodes& hud = *stage_.hud;
    const bool slot1InUse = weapons.weaponInUse == weapons.equip1;
    int& inUse = slot1InUse ? weapons.slot1Ammo : weapons.slot2Ammo;
    int& other = slot1InUse ? weapons.slot2Ammo : weapons.slot1Ammo;
    const int inUseGain = crateRefillOf(slot1InUse ? weapons.slot1.capacity : weapons.slot2.capacity);
    // Refills are not bounded by the capacity.
    inUse += inUseGain;
    weapons.totalAmmo += inUseGain;
    if (weapons.slot2Filled()) {
        const int otherGain = crateRefillOf(slot1InUse ? weapons.slot2.capacity : weapons.slot1.capacity);
        other += otherGain;
        weapons.totalAmmo += otherGain;
    }
    hud.mainAmmoLabel->setString("AMMO: " + std::to_string(inUse));
    hud.secondaryAmmoLabel->setString("AMMO: " + std::to_string(other));

    stopLowAmmoWarning();
    sound_("powerup.wav");
    placeAmmoIcons();
}
