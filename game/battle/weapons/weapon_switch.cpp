// Switching the weapon in use between the two slots, by the panel or when the one in use runs dry.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"

namespace {
std::string ammoText(int count) { return "Ammo: " + std::to_string(count); }
}  // namespace

// Swaps the roles of the two slots: the weapon in use, both HUD icons and ammunition texts, the
// panel's colours and highlight, and the turret through set_weapon. The ammunition counts
// themselves stay with their slots; they are just shown in the other place.
void HelloWorld::switchWeaponInGame() {
    playEffect("button.wav");
    eng::logf("switchWeaponInGame()");
    // With slot 2 empty there is nothing to switch to, yet the button sound has already played.
    if (!weapons.slot2Filled()) return;
    eng::logf("if (equip2 > 0)");
    eng::logf("weaponInUse %d", weapons.weaponInUse);
    eng::logf("equip1 %d", weapons.equip1);
    eng::logf("equip2 %d", weapons.equip2);

    const float H = arena.windowSize.height;
    // weaponInUse is compared by weapon id, not by slot number. It is updated before the icons are
    // sized, because sizeAmmoIcons reads the new value to tell main from secondary.
    if (weapons.weaponInUse == weapons.equip1) {
        weapons.weaponInUse = weapons.equip2;
        setWeaponIconFrame(hud.secondaryWeaponIcon.get(), weapons.equip1);
        setWeaponIconFrame(hud.mainWeaponIcon.get(), weapons.equip2);
        weaponPanel.label1->setTextColor(battle_style::kTextColour);
        weaponPanel.label2->setTextColor(eng::colors::green);
        hud.mainAmmoLabel->setString(ammoText(weapons.slot2Ammo));
        hud.secondaryAmmoLabel->setString(ammoText(weapons.slot1Ammo));
        set_weapon(weapons.equip2);
        // One button height below the top edge is where button2 was placed, so the highlight
        // covers the second button.
        weaponPanel.highlight->setPosition(arena.windowSize.width,
                                           H - weaponPanel.button1->getBoundingBox().size.height);
    } else if (weapons.weaponInUse == weapons.equip2) {
        weapons.weaponInUse = weapons.equip1;
        setWeaponIconFrame(hud.secondaryWeaponIcon.get(), weapons.equip2);
        setWeaponIconFrame(hud.mainWeaponIcon.get(), weapons.equip1);
        weaponPanel.label1->setTextColor(eng::colors::green);
        weaponPanel.label2->setTextColor(battle_style::kTextColour);
        hud.mainAmmoLabel->setString(ammoText(weapons.slot1Ammo));
        hud.secondaryAmmoLabel->setString(ammoText(weapons.slot2Ammo));
        set_weapon(weapons.equip1);
        weaponPanel.highlight->setPosition(weaponPanel.button1->getPosition());
    }
    // Sized before they are placed: the secondary icon's place depends on its own width, and a
    // switch there and back must put it where it started.
    sizeAmmoIcons();
    placeAmmoIcons();
}

// Icons of variants 1 and 2 are drawn at a smaller scale than those of the plain weapon. For the
// main icon that is 0.4 against 1 times the screen scale, for the secondary 0.2 against 0.7.
void HelloWorld::sizeAmmoIcons() {
    // The secondary icon shows whichever slot is not in use, so its variant has to be looked up
    // from the other slot.
    const int shownSecondary = weapons.weaponInUse == weapons.equip1 ? weapons.equip2 : weapons.equip1;
    hud.mainWeaponIcon->setScale(weapons.variantOf(weapons.weaponInUse) != 0 ? 0.4f * scaleX_ : scaleX_);
    hud.secondaryWeaponIcon->setScale(weapons.variantOf(shownSecondary) != 0 ? 0.2f * scaleX_
                                                                             : 0.7f * scaleX_);
}
