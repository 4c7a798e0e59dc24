// The battle's targeting and firing operations. The guns' state and passes live in `guns`; these
// are the names the frame loop, the tests and delayed call-backs use.
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/battle_guns.h"

// Connects the battle to its guns and forwards the battle's firing operations to them. setUpGuns
// has to run before the forwarders that shoot: until then BattleGuns holds null stage pointers and
// empty hooks, and calling an empty hook throws. A shot goes down through a forwarder and comes
// back through the hooks for ammunition, sound and effects.
void HelloWorld::setUpGuns() {
    GunStage stage;
    stage.monsters = &battleMonsters;
    stage.pod = &pod;
    stage.arena = &arena;
    stage.gameLayer = layers.game.get();
    stage.screen = this;
    stage.special = &special;
    stage.scale = {scaleX_, scaleY_};
    GunHooks hooks;
    // The hooks capture this, so the guns must not fire once the battle object is gone.
    hooks.ammoUsed = [this] { ammoUpdate(); };
    hooks.switchWeapon = [this] { switchWeaponInGame(); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.effect = [this](const std::string& file, eng::Node* at, float size) { emit(file, at, size); };
    hooks.explosion = [this](const std::string& sound, eng::Node* at, const std::string& file, float size) {
        soundAndEffects(sound, at, file, size);
    };
    guns->setUp(stage, std::move(hooks));
}

// The clock and the hint pause are read afresh at each call, so the targeting pass acts on their
// current values.
void HelloWorld::checkEnemiesWithinRadius() {
    guns->checkEnemiesWithinRadius(clock.nowMs, tutorial.hintPause);
}

bool HelloWorld::launch_projectile(eng::Node* target) {
    return guns->launch_projectile(target, clock.nowMs, tutorial.hintPause);
}

// The flag has no effect; only target and speed reach the guns.
void HelloWorld::mg_fire(eng::Node* target, bool /*flag*/, float speed) { guns->mg_fire(target, speed); }

void HelloWorld::laser_fire(eng::Node* target) { guns->laser_fire(target); }

void HelloWorld::set_normalLaser_properties(eng::Sprite* beam, eng::Node* target) {
    guns->set_normalLaser_properties(beam, target);
}

void HelloWorld::rocket_fire(eng::Node* target, bool /*flag*/) { guns->rocket_fire(target); }

void HelloWorld::laser_fire2(eng::Node* source, eng::Node* target) { guns->laser_fire2(source, target); }

// The scale is used as given, while releaseRocketDiameter multiplies its own by the screen's x
// scale: at 0.5, a scale of 2 stays 2 here and becomes 1 there.
void HelloWorld::releaseCannonDiameter(eng::Node* node, float scale, float life) {
    guns->releaseCannonDiameter(node, scale, life);
}

void HelloWorld::releaseLaserDiameter(eng::Node* node) { guns->releaseLaserDiameter(node); }

void HelloWorld::releaseRocketDiameter(eng::Node* node, float scale, float life) {
    guns->releaseRocketDiameter(node, scale, life);
}

void HelloWorld::animateWeapon(const std::string& prefix, float delay, const std::string& restFrame) {
    guns->animateWeapon(prefix, delay, restFrame);
}

// Static in BattleGuns, so it doesn't depend on setUpGuns.
void HelloWorld::animateProjectile(eng::Node* node, const std::string& prefix) {
    BattleGuns::animateProjectile(node, prefix);
}

void HelloWorld::laserAoe(MonsterKind& kind, eng::Sprite* marker) { guns->laserAoe(kind, marker); }
