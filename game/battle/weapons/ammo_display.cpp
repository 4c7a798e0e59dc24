// The ammunition counts and their display: a shot takes one unit of the weapon in use; the icons
// follow their labels, whose widths change with the counts.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

namespace {
std::string ammoText(int count) { return "Ammo: " + std::to_string(count); }
}  // namespace

void HelloWorld::ammoUpdate() {
    if (weapons.weaponInUse == weapons.equip1 && weapons.slot1Ammo >= 1) {
        hud.mainAmmoLabel->setString(ammoText(--weapons.slot1Ammo));
    } else if (weapons.weaponInUse == weapons.equip2 && weapons.slot2Ammo >= 1) {
        hud.mainAmmoLabel->setString(ammoText(--weapons.slot2Ammo));
    }
    placeAmmoIcons();
}

void HelloWorld::placeAmmoIcons() {
    const float W = arena.windowSize.width;
    const eng::Size mainLabel = hud.mainAmmoLabel->getBoundingBox().size;
    hud.mainWeaponIcon->setPosition(W - 1.02f * mainLabel.width, 0.5f * mainLabel.height);
    const float secondaryLabelWidth = hud.secondaryAmmoLabel->getBoundingBox().size.width;
    hud.secondaryWeaponIcon->setPosition(
        W - secondaryLabelWidth - 0.5f * hud.secondaryWeaponIcon->getBoundingBox().size.width, 0);
}
