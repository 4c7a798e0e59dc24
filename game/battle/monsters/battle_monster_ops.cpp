// The battle's monster operations. The monsters' state and passes live in `battleMonsters`; these
// are the names the frame loop, the hit passes and delayed call-backs use.

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/items/item_state.h"
#include "game/battle/weapons/weapon_switch_panel.h"

// Joins the battle layer to `battleMonsters` in both directions. setUpMonsters hands over nodes,
// geometry, clock, progress and monster lists, plus hooks through which monsters call back into
// the battle, for example to end the run. The spawning, movement and attack methods then forward
// their arguments unchanged. The pod, turret, layers and HUD nodes must be created before
// setUpMonsters, because their pointers are taken at that moment.
void HelloWorld::setUpMonsters() {
    MonsterStage stage;
    stage.field.screen = this;
    stage.field.gameLayer = layers.game.get();
    stage.field.background = arena.background.get();
    stage.field.window = arena.windowSize;
    stage.field.arena = arena.rect;
    stage.field.scaleX = scaleX_;
    stage.target.pod = pod.pod.get();
    stage.target.turret = pod.turret.get();
    stage.notices.tutorial = &tutorial;
    stage.notices.killTally = hud.monstersLabel.get();
    stage.notices.bossGauge = &bossGauge;
    stage.clock = &clock;
    stage.progress = &progress;
    // BattleMonsters::kind picks from this array by kindIndex, so the order here must agree with
    // those indexes; a swapped pair would make one kind use another's list.
    stage.kinds = {&smallMonsters, &mediumMonsters, &bigMonsters, &rangedMonsters,
                   &crystalMiners, &carrierBosses,  &smallBosses};
    MonsterHooks hooks;
    // The hooks capture `this`, so the battle layer must outlive any call they can receive.
    hooks.pauseHint = [this](const std::string& picture, const std::string& key) {
        pause_hint(picture, key);
    };
    hooks.bossGaugeChanged = [this] { boss_HP_update(); };
    hooks.podReached = [this](const std::string& shotKind) { gameover(shotKind); };
    hooks.removeMonster = [this](eng::Node* monster) { removalSequence(crystalMiners, monster); };
    hooks.shotReachedPod = [this](eng::Node* shot) { showHitOnPod(shot); };
    hooks.hudBoxes = [this] { return hudBoxes(); };
    battleMonsters.setUp(stage, std::move(hooks));
}

void HelloWorld::spawnEnemies() { battleMonsters.spawnEnemies(); }

eng::Sprite* HelloWorld::spawnMonster(MonsterKindId kind, eng::Vec2 position, MoveMode mode) {
    return battleMonsters.spawnMonster(kind, position, mode);
}

eng::Sprite* HelloWorld::spawnMonster_sprout(eng::Vec2 position) {
    return battleMonsters.spawnMonster_sprout(position);
}

eng::Sprite* HelloWorld::spawnMonster2(double actionTime, eng::Vec2 position) {
    return battleMonsters.spawnMonster2(actionTime, position);
}

eng::Sprite* HelloWorld::spawnBoss(eng::Vec2 position) { return battleMonsters.spawnBoss(position); }

void HelloWorld::spawnBossInstance() { battleMonsters.spawnBossInstance(); }

void HelloWorld::setPositionOutsideBox(eng::Node* node) { battleMonsters.setPositionOutsideBox(node); }

void HelloWorld::invisibleAndReposition(eng::Node* node) { battleMonsters.invisibleAndReposition(node); }

void HelloWorld::spawnArrow(eng::Node* monster) { battleMonsters.spawnArrow(monster); }

void HelloWorld::moveTowardsPlayer2(eng::Node* monster, float speed) {
    battleMonsters.moveTowardsPlayer2(monster, speed);
}

// One call lets at most one ranged monster and one small boss fire, while every carrier that is
// due may launch.
void HelloWorld::enemiesAttack() { battleMonsters.enemiesAttack(); }

// The shot starts hidden; start_moving shows it and sends it off half a second later.
void HelloWorld::spawnMonster_projectile(MonsterShotId shot, eng::Node* shooter, eng::Vec2 position) {
    battleMonsters.spawnMonster_projectile(shot, shooter, position);
}

void HelloWorld::start_moving(MonsterShotId shotKind, eng::Sprite* shot, eng::Node* shooter) {
    battleMonsters.start_moving(shotKind, shot, shooter);
}

void HelloWorld::dieAndFade(eng::Node* shot) { battleMonsters.dieAndFade(shot); }

// Each hit also runs the podReached hook, so gameover is entered before this returns its count.
int HelloWorld::playerCollisionOnProjectile(MonsterShotId shot) {
    return battleMonsters.playerCollisionOnProjectile(shot);
}

void HelloWorld::fallingShell() { battleMonsters.fallingShell(); }

// The flash where a monster shot reached the pod.
void HelloWorld::showHitOnPod(eng::Node* shot) { emit("effect_monster_hit_LASER.plist", shot, 0.1f); }

// Collects the world rectangles that warning arrows avoid. It is rebuilt on each call, so an item
// button hidden after its last use no longer takes up room.
std::vector<eng::Rect> HelloWorld::hudBoxes() const {
    std::vector<eng::Rect> boxes;
    const auto add = [&boxes](const eng::Node* node) {
        // The null test comes first because the item nodes are empty until initialize_items has
        // run. Hidden or fully transparent nodes reserve no space either.
        if (node && node->isVisible() && node->getOpacity() > 0) boxes.push_back(node->getWorldBoundingBox());
    };
    const eng::Node* const nodes[] = {
        hud.scoreLabel.get(),          hud.monstersLabel.get(),    hud.zoneLabel.get(),
        hud.mainAmmoLabel.get(),       hud.mainWeaponIcon.get(),   hud.secondaryAmmoLabel.get(),
        hud.secondaryWeaponIcon.get(), weaponPanel.button1.get(),  weaponPanel.button2.get(),
        specialGauge.fill.get(),       items.ammo.button.get(),    items.bomb.button.get(),
        items.ammo.countLabel.get(),   items.bomb.countLabel.get()};
    for (const eng::Node* node : nodes) add(node);
    return boxes;
}
