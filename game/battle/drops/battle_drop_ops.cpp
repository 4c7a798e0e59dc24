// The battle's drop, crate, item and shop operations. They live in `battleDrops` and `battleItems`;
// these are the names the kills, zone completion, set-up, the first tap, the tests and delayed
// call-backs use.
#include "engine/core/nodes/sprite.h"
#include "game/battle/blasts/special_blast.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/drops/drop_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/items/battle_items.h"
#include "game/battle/weapons/weapon_loadout.h"

// The stage holds raw pointers to the battle's own objects, so battleDrops reads and writes live
// data; those objects have to outlast it. layers.game must be filled before this runs, because its
// pointer is copied here and a layer created afterwards would not be noticed.
void HelloWorld::setUpDrops() {
    DropStage stage;
    stage.gameLayer = layers.game.get();
    stage.progress = &progress;
    stage.arena = &arena;
    stage.carriers = &carrierBosses;
    // Copied by value, unlike the pointers around it: a later change to scaleX_ or scaleY_ reaches
    // the drops only through another setUp.
    stage.scale = {scaleX_, scaleY_};
    stage.pickup.pod = &pod;
    stage.pickup.hud = &hud;
    DropHooks hooks;
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.store = stored_;
    // The lambda captures the battle, not the loadout, so loadout is looked up when a crate is
    // touched. It may be created after this call, but must be there by the first pick-up.
    hooks.refillFromCrate = [this] { loadout->refillFromCrate(); };
    battleDrops->setUp(stage, std::move(hooks));
}

void HelloWorld::dropCrystal2(eng::Vec2 position, float spread) {
    battleDrops->dropCrystal2(position, spread);
}

void HelloWorld::dropCrystal(eng::Vec2 position, float spread) { battleDrops->dropCrystal(position, spread); }

void HelloWorld::dropShipPart(eng::Vec2 position, float spread) {
    battleDrops->dropShipPart(position, spread);
}

void HelloWorld::startCrystalRain(eng::Node* at) { battleDrops->startCrystalRain(at); }

// The drops keep no clock of their own. The time passed in must be the battle clock, as that is
// what nextCrateTime is measured on.
void HelloWorld::spawnCrates() { battleDrops->spawnCrates(clock.nowMs); }

eng::Sprite* HelloWorld::spawnCrate(DropState::List& list, const std::string& frameName,
                                    const std::string& animationPrefix, int collisionMask) {
    return battleDrops->spawnCrate(list, frameName, animationPrefix, collisionMask);
}

void HelloWorld::reposition_Supply(eng::Node* crate) { battleDrops->reposition_Supply(crate); }

void HelloWorld::mgCrateCollision(eng::PhysicsBody* crateBody) { battleDrops->pickUpCrate(crateBody); }

void HelloWorld::setUpItems() {
    ItemStage stage;
    stage.store = stored_;
    stage.layers = &layers;
    // The shop gets the battle node itself, where the drops are given only the game layer.
    stage.shopLayer = this;
    stage.hud = &hud;
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    ItemHooks hooks;
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.refillAmmunition = [this] { loadout->refillAmmunition(); };
    // As with the loadout, specialBlast is looked up when the hook runs, so replacing it later
    // needs no new set-up.
    hooks.dropBomb = [this] { specialBlast->dropBomb(); };
    battleItems->setUp(stage, std::move(hooks));
}

void HelloWorld::initialize_items() { battleItems->initialize_items(); }

void HelloWorld::initialize_shop() { battleItems->initialize_shop(); }

void HelloWorld::buyItem(int kind) { battleItems->buyItem(kind); }

void HelloWorld::useItem(int kind) { battleItems->useItem(kind); }

void HelloWorld::not_enough2() { battleItems->not_enough2(); }

void HelloWorld::openItemsForBattle() { battleItems->openItemsForBattle(); }
