// The battle's hit, blast and kill operations. The passes and the kill table live in `hits`;
// these are the names the frame loop, the monsters and delayed call-backs use. The contact rules
// live in `contacts`, which the world calls while the battle is in its scene.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_world.h"
#include "game/battle/blasts/special_blast.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_contacts.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hits/hit_target.h"
#include "game/common/game_clock.h"

// Connects the battle to its helpers for hits, the special blast and contacts, then forwards the
// battle's operations to them. Each set-up fills a stage with pointers to battle state and a set
// of hooks whose lambdas capture the battle, so a helper works on live data and calls back through
// the hooks. Set-up has to come before the forwarders are used, since stage pointers such as the
// monsters start as null. The contact rules also read the kills object inside the hit helper.
void HelloWorld::setUpHits() {
    HitStage stage;
    stage.monsters = &battleMonsters;
    stage.shots = &shots;
    stage.weapons = &weapons;
    stage.special = &special;
    // The raw pointer is read once, so the blast area has to exist by now, and replacing it later
    // would leave the stage with the old node.
    stage.specialBlastArea = arena.specialBlastArea.get();
    HitHooks hooks;
    hooks.gaugeChanged = [this] { gauge_update(); };
    hooks.effect = [this](const std::string& file, eng::Node* at, float size) { emit(file, at, size); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.explosion = [this](const std::string& sound, eng::Node* at, const std::string& file, float size) {
        soundAndEffects(sound, at, file, size);
    };

    KillStage killStage;
    killStage.monsters = &battleMonsters;
    killStage.progress = &progress;
    killStage.tally = hud.monstersLabel.get();
    killStage.score = hud.scoreLabel.get();
    killStage.gameLayer = layers.game.get();
    killStage.scale = {scaleX_, scaleY_};
    KillHooks killHooks;
    killHooks.dropCrystal = [this](eng::Vec2 at, float spread) { dropCrystal2(at, spread); };
    killHooks.dropShipPart = [this](eng::Vec2 at, float spread) { dropShipPart(at, spread); };
    killHooks.gib = [this](const std::string& prefix, eng::Node* from, float size) {
        free_object(prefix, from, size);
    };
    // Copied while the hit hooks still hold their functions; the set-up call below moves them
    // away.
    killHooks.effect = hooks.effect;
    killHooks.sound = hooks.sound;
    killHooks.startRain = [this](eng::Node* at) { startCrystalRain(at); };
    killHooks.completeZone = [this](eng::Node* boss) { zoneCompleteInstance(boss); };
    hits->setUp(stage, std::move(hooks), killStage, std::move(killHooks), zone);
}

void HelloWorld::setUpSpecialBlast() {
    SpecialBlastStage stage;
    stage.tutorial = &tutorial;
    stage.special = &special;
    stage.arena = &arena;
    stage.pod = &pod;
    stage.layers = &layers;
    stage.scale = {scaleX_, scaleY_};
    SpecialBlastHooks hooks;
    // The assignment is also the return value, so the blast gets the very time just stored in the
    // battle's clock.
    hooks.refreshClock = [this] { return clock.nowMs = gameClockMs(); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.timeScale = [this](float scale) { setTimeScale(scale); };
    hooks.splitBomb = [this](eng::Node* bomb) { bombSplitAnimation(bomb); };
    specialBlast->setUp(stage, std::move(hooks));
}

void HelloWorld::special_explode(eng::Node* node) { specialBlast->special_explode(node); }

void HelloWorld::setUpContacts() {
    ContactStage stage;
    stage.monsters = &battleMonsters;
    // The kills object is a member of the hit helper, so this address holds for as long as that
    // helper lives, even if its set-up runs again.
    stage.kills = &hits->kills();
    stage.pod = &pod;
    ContactHooks hooks;
    hooks.podDies = [this](const std::string& cause) { gameover(cause); };
    hooks.crateTouched = [this](eng::PhysicsBody* crate) { mgCrateCollision(crate); };
    hooks.chaseAgain = [this](eng::Node* monster, float speed) { moveTowardsPlayer2(monster, speed); };
    hooks.face = [this](eng::Node* node, eng::Vec2 point) { rotate_sprite(node, point); };
    contacts->setUp(stage, std::move(hooks));
}

void HelloWorld::onEnter() {
    eng::Layer::onEnter();
    // Either the scene or its physics world can be missing; then no callback is registered and
    // entering still completes.
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld())
        scene->getPhysicsWorld()->setContactBeginCallback(
            [this](eng::PhysicsContact& contact) { return onContactBegin(contact); });
}

// The registered lambda holds this layer's address, so it is taken out of the world on leaving; a
// later touch would otherwise still call into this layer.
void HelloWorld::onExit() {
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld())
        scene->getPhysicsWorld()->setContactBeginCallback(nullptr);
    eng::Layer::onExit();
}

bool HelloWorld::onContactBegin(eng::PhysicsContact& contact) { return contacts->onContactBegin(contact); }

void HelloWorld::onCollision(int typeA, int typeB, eng::Node& a, eng::Node& b, float baseSpeed) {
    contacts->onCollision(typeA, typeB, a, b, baseSpeed);
}

void HelloWorld::mgCollision(eng::Sprite& shot, const HitTarget& target) { hits->mgCollision(shot, target); }

void HelloWorld::laserCollision(eng::Sprite& beam, const HitTarget& target) {
    hits->laserCollision(beam, target);
}

void HelloWorld::rocketCollision(eng::Sprite& rocket, const HitTarget& target) {
    hits->rocketCollision(rocket, target);
}

void HelloWorld::specialLaserCollision(eng::Sprite& laser, const HitTarget& target) {
    hits->specialLaserCollision(laser, target);
}

void HelloWorld::mgCollides(int tag, eng::Sprite& monster, eng::Sprite& shot, const HitTarget& target) {
    hits->mgCollides(tag, monster, shot, target);
}

// The beam stops here: unlike the rocket handler, this one works from the monster, its tag and the
// target alone.
void HelloWorld::laserCollides(int tag, eng::Sprite& monster, eng::Sprite& /*beam*/,
                               const HitTarget& target) {
    hits->laserCollides(tag, monster, target);
}

void HelloWorld::rocketCollides(int tag, eng::Sprite& monster, eng::Sprite& rocket, const HitTarget& target) {
    hits->rocketCollides(tag, monster, rocket, target);
}

void HelloWorld::specialLaserCollides(int tag, eng::Sprite& monster, eng::Sprite& /*laser*/,
                                      const HitTarget& target) {
    hits->specialLaserCollides(tag, monster, target);
}

void HelloWorld::checkIfBossCollidesPlayerProjectile() { hits->runCarrierHits(); }

// The flag picks a whole kill recipe, not just the drops: true runs the bullet's steps, false the
// rocket's. The tag argument is ignored because the kill reads the tag from the monster itself.
void HelloWorld::killProcedure(int /*tag*/, eng::Sprite& monster, const HitTarget& target, bool chanceDrops) {
    hits->kills().kill(chanceDrops ? HitCause::Bullet : HitCause::Rocket, monster, target);
}

// The removal is handed to the monster as an action, so callers should expect it to be still in
// the kind's list when this returns.
void HelloWorld::removalSequence(MonsterKind& kind, eng::Node* monster) {
    hits->kills().removalSequence(kind, monster);
}

void HelloWorld::AoeAfterEffect(eng::Sprite& marker, const HitTarget& target) {
    hits->rocketBlast(marker, target);
}

void HelloWorld::cannonAOE(eng::Sprite& marker, const HitTarget& target) {
    hits->cannonBlast(marker, target);
}

void HelloWorld::specialAfterEffect(MonsterKindId kind, int killScore) {
    hits->specialBlast(kind, killScore);
}

void HelloWorld::specialAoeUpdate() { hits->runSpecialBlast(); }
