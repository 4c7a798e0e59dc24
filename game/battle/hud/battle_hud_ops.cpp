// What the HUD tells the player as the battle goes: the waves (targets, banners, objectives, the
// boss fight watch), the tutorial hints and the two gauges. They live in `battleWaves`,
// `battleHints` and `specialLaser`; these are the names set-up, the frame loop, the controls, the
// monsters and the tests use.
#include <algorithm>

#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_waves.h"
#include "game/battle/hello_world.h"
#include "game/battle/hud/battle_hints.h"
#include "game/battle/special/special_laser.h"

// Connects the battle to `battleWaves`, `battleHints` and `specialLaser`, and forwards the
// battle's HUD operations to them. Each set-up fills a stage with pointers to the battle's members
// and a set of hooks that call back into the battle, so control runs both ways. The set-ups belong
// before the operations they serve, and the battle must outlive the use of those pointers and
// callbacks. Only the boss bar is drawn here directly.
void HelloWorld::setUpWaves() {
    WavesStage stage;
    stage.progress = &progress;
    stage.clock = &clock;
    stage.hud = &hud;
    stage.boss.carrierBosses = &carrierBosses;
    stage.boss.bossGauge = &bossGauge;
    stage.boss.arena = &arena;
    stage.boss.pod = &pod;
    WavesHooks hooks;
    hooks.store = stored_;
    hooks.spawnEnemies = [this] { spawnEnemies(); };
    hooks.spawnBoss = [this] { spawnBossInstance(); };
    hooks.redrawBossGauge = [this] { boss_HP_update(); };
    // The pod's fall is noted with `battleMonsters` before `gameover` runs, so the note is already
    // made when the game-over code starts.
    hooks.podReachedByBoss = [this] {
        battleMonsters.notePodReached();
        gameover("carrier");
    };
    hooks.checkBossHitByShots = [this] { checkIfBossCollidesPlayerProjectile(); };
    battleWaves->setUp(stage, std::move(hooks));
}

void HelloWorld::advanceWaves() { battleWaves->advanceWaves(); }

void HelloWorld::watchBossFight() { battleWaves->watchBossFight(); }

void HelloWorld::startNextWave() { battleWaves->startNextWave(); }

void HelloWorld::showWaveBanner() { battleWaves->showWaveBanner(); }

void HelloWorld::showObjective(const std::string& text, bool blink) {
    battleWaves->showObjective(text, blink);
}

void HelloWorld::setUpHints() {
    HintsStage stage;
    stage.arena = &arena;
    stage.hud = &hud;
    stage.input = &input;
    stage.clock = &clock;
    stage.anchors.layers = &layers;
    stage.anchors.specialGauge = &specialGauge;
    stage.anchors.weaponPanel = &weaponPanel;
    stage.scale = scaleX_;
    HintsHooks hooks;
    hooks.store = stored_;
    hooks.setTimeScale = [this](float scale) { setTimeScale(scale); };
    // The action is run by the battle node itself, so its timing does not depend on a hint
    // picture.
    hooks.runOnBattle = [this](std::shared_ptr<eng::Action> action) { runAction(std::move(action)); };
    battleHints->setUp(stage, std::move(hooks));
}

void HelloWorld::Ready() { battleHints->Ready(); }

void HelloWorld::initialize_hint() { battleHints->initialize_hint(); }

void HelloWorld::pause_hint(const std::string& image, std::string_view key) {
    battleHints->pause_hint(image, key);
}

void HelloWorld::resume_game() { battleHints->resume_game(); }

void HelloWorld::gauge_update() { specialLaser->gauge_update(clock.nowMs); }

// The upper cap keeps the bar within its full width: 50 hit points of 40 draw as 40, and 10 of 40
// draw a quarter of `fillScale`. `maxHitPoints` is a divisor and must not be zero.
void HelloWorld::boss_HP_update() {
    const float shown = std::min(bossGauge.hitPoints, bossGauge.maxHitPoints);
    bossGauge.fill->setScaleX(bossGauge.fillScale / bossGauge.maxHitPoints * shown);
}
