// The battle's item and shop operations. They live in `battleItems`; these are the names set-up,
// the first tap and the tests use.
#include "game/battle/blasts/special_blast.h"
#include "game/battle/hello_world.h"
#include "game/battle/items/battle_items.h"
#include "game/battle/weapons/weapon_loadout.h"

void HelloWorld::setUpItems() {
    ItemStage stage;
    stage.store = store_;
    stage.layers = &layers;
    stage.shopLayer = this;
    stage.hud = &hud;
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    ItemHooks hooks;
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.refillAmmunition = [this] { loadout->refillAmmunition(); };
    hooks.dropBomb = [this] { specialBlast->dropBomb(); };
    battleItems->setUp(stage, std::move(hooks));
}

void HelloWorld::initialize_items() { battleItems->initialize_items(); }

void HelloWorld::initialize_shop() { battleItems->initialize_shop(); }

void HelloWorld::buyItem(int kind) { battleItems->buyItem(kind); }

void HelloWorld::useItem(int kind) { battleItems->useItem(kind); }

void HelloWorld::not_enough2() { battleItems->not_enough2(); }

void HelloWorld::openItemsForBattle() { battleItems->openItemsForBattle(); }
