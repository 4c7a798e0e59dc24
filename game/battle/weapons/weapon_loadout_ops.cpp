// The battle's weapon-table, switching and ammunition operations. They live in `loadout`; these are
// the names set-up, the controls, the items and the tests use.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/weapon_loadout.h"

void HelloWorld::setUpLoadout() {
    LoadoutStage stage;
    stage.weapons = &weapons;
    stage.hud = &hud;
    stage.layers = &layers;
    stage.pod = &pod;
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    loadout->setUp(stage, [this](const std::string& name) { playEffect(name); });
}

void HelloWorld::initialize_weaponAttributes() { loadout->initialize_weaponAttributes(); }

void HelloWorld::getWeaponAttributes(int& out, int weaponId) { loadout->getWeaponAttributes(out, weaponId); }

void HelloWorld::set_weapon(int weaponId) { loadout->set_weapon(weaponId); }

void HelloWorld::setWeaponIconFrame(eng::Sprite* sprite, int weaponId) {
    loadout->setWeaponIconFrame(sprite, weaponId);
}

void HelloWorld::setWeaponLabelName(eng::Label* label, int weaponId) {
    loadout->setWeaponLabelName(label, weaponId);
}

// Shows the named frame on the turret (the end of a muzzle animation).
void HelloWorld::returnDefaultFrame(const std::string& name) { pod.turret->setSpriteFrame(name); }

void HelloWorld::ammoUpdate() { loadout->ammoUpdate(); }

void HelloWorld::placeAmmoIcons() { loadout->placeAmmoIcons(); }

void HelloWorld::switchWeaponInGame() { loadout->switchWeaponInGame(); }

void HelloWorld::initialize_weaponSwitchHUD() { loadout->initialize_weaponSwitchHUD(); }

void HelloWorld::setVisibleWeaponSwitchHUD(bool visible) { loadout->setVisibleWeaponSwitchHUD(visible); }
