// The battle's weapon operations: targeting and firing live in `guns`, the weapon table,
// switching and ammunition in `loadout`, the special gauge and laser in `specialLaser`. These are
// the names set-up, the frame loop, the controls, the hits, the tests and delayed call-backs use.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/special/special_laser.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/weapon_loadout.h"

// --- targeting and firing ---

void HelloWorld::setUpGuns() {
    // The stage takes pointers to the battle's own members, so the guns see monsters, pod and
    // arena as they change, with no further set-up.
    GunStage stage;
    stage.monsters = &battleMonsters;
    stage.pod = &pod;
    stage.arena = &arena;
    // A raw pointer taken now: the game layer must already exist, and replacing it would call for
    // another set-up.
    stage.canvas.gameLayer = layers.game.get();
    stage.canvas.screen = this;
    stage.special = &special;
    // The scale is copied, so scaleX_ and scaleY_ must have their final values here.
    stage.canvas.scale = {scaleX_, scaleY_};
    GunHooks hooks;
    // Each shot's ammunition goes through the loadout, so setUpLoadout must have run before the
    // first shot.
    hooks.ammoUsed = [this] { ammoUpdate(); };
    // The shot gate reads the weapon in use again right after this hook, so the switch has to be
    // complete when it returns.
    hooks.switchWeapon = [this] { switchWeaponInGame(); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.effect = [this](const std::string& file, eng::Node* at, float size) { emit(file, at, size); };
    // The arguments keep the order in which the guns pass them: sound, node, effect file, size.
    // Two are strings, so swapping them would still compile.
    hooks.explosion = [this](const std::string& sound, eng::Node* at, const std::string& file, float size) {
        soundAndEffects(sound, at, file, size);
    };
    guns->setUp(stage, std::move(hooks));
}

// The hint pause goes in as `held`: monsters are still looked through, but each launch is refused,
// and a dry slot is not switched until the hint ends.
void HelloWorld::checkEnemiesWithinRadius() {
    guns->checkEnemiesWithinRadius(clock.nowMs, tutorial.hintPause);
}

// Applies the same gate to one given target and tells whether a shot left; unlike the targeting
// pass, it does not record the last target.
bool HelloWorld::launch_projectile(eng::Node* target) {
    return guns->launch_projectile(target, clock.nowMs, tutorial.hintPause);
}

// Goes straight to the shot, past the gate: there is no cool-down or slot check and nextFireTime
// stays as it is, yet the shot still reports its ammunition. The flag has no effect.
void HelloWorld::mg_fire(eng::Node* target, bool /*flag*/, float speed) { guns->mg_fire(target, speed); }

void HelloWorld::laser_fire(eng::Node* target) { guns->laser_fire(target); }

void HelloWorld::set_normalLaser_properties(eng::Sprite* beam, eng::Node* target) {
    guns->set_normalLaser_properties(beam, target);
}

// Takes no speed: the rocket flies at whatever weapons.rocketSpeed holds, so a caller that skips
// the gate must set that first. The flag has no effect.
void HelloWorld::rocket_fire(eng::Node* target, bool /*flag*/) { guns->rocket_fire(target); }

void HelloWorld::laser_fire2(eng::Node* source, eng::Node* target) { guns->laser_fire2(source, target); }

void HelloWorld::releaseCannonDiameter(eng::Node* node, float scale, float life) {
    guns->releaseCannonDiameter(node, scale, life);
}

void HelloWorld::releaseLaserDiameter(eng::Node* node) { guns->releaseLaserDiameter(node); }

void HelloWorld::releaseRocketDiameter(eng::Node* node, float scale, float life) {
    guns->releaseRocketDiameter(node, scale, life);
}

// Cuts short whatever action the turret is running, so a second call restarts the flash with its
// own rest frame.
void HelloWorld::animateWeapon(const std::string& prefix, float delay, const std::string& restFrame) {
    guns->animateWeapon(prefix, delay, restFrame);
}

// Called on the class, not on `guns`, so it needs no set-up.
void HelloWorld::animateProjectile(eng::Node* node, const std::string& prefix) {
    BattleGuns::animateProjectile(node, prefix);
}

// Takes on at most one new monster of the kind per call, so covering several takes repeated calls
// with the same marker.
void HelloWorld::laserAoe(MonsterKind& kind, eng::Sprite* marker) { guns->laserAoe(kind, marker); }

// --- the weapon table, switching and ammunition ---

void HelloWorld::setUpLoadout() {
    // The loadout shares the battle's weapon state with the guns through this pointer, so a switch
    // or a used round is seen by both.
    LoadoutStage stage;
    stage.weapons = &weapons;
    stage.hud = &hud;
    stage.layers = &layers;
    stage.pod = &pod;
    // Window size and scale are copied, unlike the structs above, so both must be known before
    // this runs.
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    loadout->setUp(stage, [this](const std::string& name) { playEffect(name); });
}

// Run this before set_weapon and getWeaponAttributes, which read the tables it fills, and again
// after the ranks change.
void HelloWorld::initialize_weaponAttributes() { loadout->initialize_weaponAttributes(); }

// The result comes back through `out`, which becomes 0 when the weapon has no row in the table.
void HelloWorld::getWeaponAttributes(int& out, int weaponId) { loadout->getWeaponAttributes(out, weaponId); }

// Changes the turret frame and the damage but not weapons.weaponInUse, by which the shot gate
// chooses its shot.
void HelloWorld::set_weapon(int weaponId) { loadout->set_weapon(weaponId); }

void HelloWorld::setWeaponIconFrame(eng::Sprite* sprite, int weaponId) {
    loadout->setWeaponIconFrame(sprite, weaponId);
}

void HelloWorld::setWeaponLabelName(eng::Label* label, int weaponId) {
    loadout->setWeaponLabelName(label, weaponId);
}

// Shows the named frame on the turret (the end of a muzzle animation).
void HelloWorld::returnDefaultFrame(const std::string& name) { pod.turret->setSpriteFrame(name); }

// The guns reach this through their ammoUsed hook, once for each machine-gun shot or rocket.
void HelloWorld::ammoUpdate() { loadout->ammoUpdate(); }

void HelloWorld::placeAmmoIcons() { loadout->placeAmmoIcons(); }

// Also called by the shot gate when the slot in use is empty and the other still has ammunition.
void HelloWorld::switchWeaponInGame() { loadout->switchWeaponInGame(); }

void HelloWorld::initialize_weaponSwitchHUD() { loadout->initialize_weaponSwitchHUD(); }

void HelloWorld::setVisibleWeaponSwitchHUD(bool visible) { loadout->setVisibleWeaponSwitchHUD(visible); }

// --- the special gauge and laser ---

void HelloWorld::setUpSpecialLaser() {
    // As with the guns, these are pointers to live members, so the special laser works on the
    // battle's own gauge, pod and HUD.
    SpecialLaserStage stage;
    stage.tutorial = &tutorial;
    stage.pod = &pod;
    stage.arena = &arena;
    stage.hud = &hud;
    stage.gauge = &specialGauge;
    SpecialLaserHooks hooks;
    hooks.timeScale = [this](float scale) { setTimeScale(scale); };
    hooks.idlePod = [this] { runIdleAs(PodNodes::kControlsTag); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    // `hits` is looked up when the hook runs, so it may be created after this set-up but before
    // the beam first strikes.
    hooks.beamHits = [this] { hits->runSpecialLaserHits(); };
    // Read during set-up, unlike the members used inside the hooks, so stored_ must have its value
    // by now.
    hooks.store = stored_;
    specialLaser->setUp(stage, std::move(hooks));
}

// Needs the game layer in place, since it is dereferenced here; the pod version and scale are
// those of this moment.
void HelloWorld::initialize_specialLaser() {
    specialLaser->initialize_specialLaser(*layers.game, progress.podVersion, scaleX_);
}

// The time is passed in from the battle clock, here and in the two operations below, so they agree
// on the present moment within a frame.
void HelloWorld::endSpecialLaserWhenDue() { specialLaser->endSpecialLaserWhenDue(clock.nowMs); }

void HelloWorld::countAimingPractice() { specialLaser->countAimingPractice(clock.nowMs); }

void HelloWorld::countDownSpecialLaser() { specialLaser->countDownSpecialLaser(clock.nowMs); }
