// Switching the weapon in use between the two slots, by the panel or when the one in use runs dry.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/arena.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_style.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

// Swaps the roles of the two equipment slots: the weapon in use, the main and secondary icons and
// counts, the name colours and the highlight change together. weaponInUse holds a weapon id, not a
// slot number, so the active slot is found by comparing it with equip1 and then equip2. It is
// updated before the icons are sized, because sizeAmmoIcons reads it to tell which weapon each
// icon shows. The panel and the HUD nodes must already be built, since both are used here without
// a check.
void WeaponLoadout::switchWeaponInGame() {
    sound_("button.wav");
    eng::logf("switchWeaponInGame()");
    // With slot 2 empty there is nothing to switch to; the button sound has played by then, but no
    // state has changed.
    if (!stage_.weapons->slot2Filled()) return;
    eng::logf("if (equip2 > 0)");
    eng::logf("weaponInUse %d", stage_.weapons->weaponInUse);
    eng::logf("equip1 %d", stage_.weapons->equip1);
    eng::logf("equip2 %d", stage_.weapons->equip2);

    const float H = stage_.screen.window.height;
    if (stage_.weapons->weaponInUse == stage_.weapons->equip1) {
        stage_.weapons->weaponInUse = stage_.weapons->equip2;
        setWeaponIconFrame(stage_.hud->secondaryWeaponIcon.get(), stage_.weapons->equip1);
        setWeaponIconFrame(stage_.hud->mainWeaponIcon.get(), stage_.weapons->equip2);
        panel.label1->setTextColor(battle_style::kTextColour);
        panel.label2->setTextColor(eng::colors::green);
        stage_.hud->mainAmmoLabel->setString(ammoText(stage_.weapons->slot2Ammo));
        stage_.hud->secondaryAmmoLabel->setString(ammoText(stage_.weapons->slot1Ammo));
        set_weapon(stage_.weapons->equip2);
        // The same spot button2 was given when the panel was built: the right edge, one button
        // height below the top.
        panel.highlight->setPosition(stage_.screen.window.width,
                                     H - panel.button1->getBoundingBox().size.height);
    } else if (stage_.weapons->weaponInUse == stage_.weapons->equip2) {
        stage_.weapons->weaponInUse = stage_.weapons->equip1;
        setWeaponIconFrame(stage_.hud->secondaryWeaponIcon.get(), stage_.weapons->equip2);
        setWeaponIconFrame(stage_.hud->mainWeaponIcon.get(), stage_.weapons->equip1);
        panel.label1->setTextColor(eng::colors::green);
        panel.label2->setTextColor(battle_style::kTextColour);
        stage_.hud->mainAmmoLabel->setString(ammoText(stage_.weapons->slot1Ammo));
        stage_.hud->secondaryAmmoLabel->setString(ammoText(stage_.weapons->slot2Ammo));
        set_weapon(stage_.weapons->equip1);
        panel.highlight->setPosition(panel.button1->getPosition());
    }
    // Sized before they are placed: the secondary icon's place depends on its own width, and a
    // switch there and back must put it where it started.
    sizeAmmoIcons();
    placeAmmoIcons();
}

void WeaponLoadout::sizeAmmoIcons() {
    // The secondary icon shows whichever slot is not in use. An empty slot 2 gives an id below 1,
    // which variantOf counts as plain.
    const int shownSecondary = stage_.weapons->weaponInUse == stage_.weapons->equip1 ? stage_.weapons->equip2
                                                                                     : stage_.weapons->equip1;
    // A variant other than 0 is drawn smaller: at a screen scale of 2 the main icon gets 0.8 for a
    // variant and 2 for the plain weapon.
    stage_.hud->mainWeaponIcon->setScale(stage_.weapons->variantOf(stage_.weapons->weaponInUse) != 0
                                             ? 0.4f * stage_.screen.scale.x
                                             : stage_.screen.scale.x);
    // Likewise at a screen scale of 2, the secondary icon gets 0.4 for a variant and 1.4 for the
    // plain weapon.
    stage_.hud->secondaryWeaponIcon->setScale(stage_.weapons->variantOf(shownSecondary) != 0
                                                  ? 0.2f * stage_.screen.scale.x
                                                  : 0.7f * stage_.screen.scale.x);
}
