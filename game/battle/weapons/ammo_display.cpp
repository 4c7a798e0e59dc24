// The ammunition counts and their display: a shot takes one unit of the weapon in use; the icons
// follow their labels, whose widths change with the counts.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_layers.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

void WeaponLoadout::ammoUpdate() {
    if (stage_.weapons->weaponInUse == stage_.weapons->equip1 && stage_.weapons->slot1Ammo >= 1) {
        stage_.hud->mainAmmoLabel->setString(ammoText(--stage_.weapons->slot1Ammo));
    } else if (stage_.weapons->weaponInUse == stage_.weapons->equip2 && stage_.weapons->slot2Ammo >= 1) {
        stage_.hud->mainAmmoLabel->setString(ammoText(--stage_.weapons->slot2Ammo));
    }
    placeAmmoIcons();
}

void WeaponLoadout::placeAmmoIcons() {
    const float W = stage_.screen.window.width;
    const eng::Size mainLabel = stage_.hud->mainAmmoLabel->getBoundingBox().size;
    stage_.hud->mainWeaponIcon->setPosition(W - 1.02f * mainLabel.width, 0.5f * mainLabel.height);
    const float secondaryLabelWidth = stage_.hud->secondaryAmmoLabel->getBoundingBox().size.width;
    stage_.hud->secondaryWeaponIcon->setPosition(
        W - secondaryLabelWidth - 0.5f * stage_.hud->secondaryWeaponIcon->getBoundingBox().size.width, 0);
}
