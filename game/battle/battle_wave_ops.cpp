// The battle's wave operations. They live in `battleWaves`; these are the names the frame loop and
// the controls use.
#include "game/battle/battle_waves.h"
#include "game/battle/hello_world.h"

// Connects battleWaves to the state and methods of this battle, then forwards the wave calls to
// it. setUpWaves has to run before the forwarders, because BattleWaves follows the stage's
// pointers without checking them for null. The callbacks capture `this`, so they must not be
// called once this battle is gone.
void HelloWorld::setUpWaves() {
    WavesStage stage;
    stage.progress = &progress;
    stage.clock = &clock;
    stage.hud = &hud;
    stage.carrierBosses = &carrierBosses;
    stage.bossGauge = &bossGauge;
    stage.arena = &arena;
    stage.pod = &pod;
    WavesHooks hooks;
    hooks.storedInt = [this](std::string_view key) { return storedInt(key); };
    hooks.storeIntAndCommit = [this](std::string_view key, int value) {
        storeInt(key, value);
        commitStore();
    };
    // Asked for on each pass of a running battle outside boss waves; BattleWaves keeps no spawn
    // timing itself.
    hooks.spawnEnemies = [this] { spawnEnemies(); };
    hooks.spawnBoss = [this] { spawnBossInstance(); };
    hooks.redrawBossGauge = [this] { boss_HP_update(); };
    hooks.podReachedByBoss = [this] {
        // The monsters are told before gameover runs.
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
