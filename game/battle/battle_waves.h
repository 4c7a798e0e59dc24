#pragma once

#include <functional>
#include <string>

#include "game/common/stored_values.h"

struct Arena;
struct BattleClockState;
struct BattleProgress;
struct BossGauge;
struct HudNodes;
struct MonsterKind;
struct PodNodes;

// What the boss fight watch reads, and nothing else does: the carrier, its gauge, where it is.
struct BossFightWatch {
    const MonsterKind* carrierBosses = nullptr;  // the boss fight watches the carrier
    BossGauge* bossGauge = nullptr;              // shows and follows the carrier's hit points
    const Arena* arena = nullptr;                // the carrier's gauge shows once it is in the field
    const PodNodes* pod = nullptr;               // the carrier reaching the pod ends the run
};

// What the waves read and write that others hold.
struct WavesStage {
    BattleProgress* progress = nullptr;       // the wave, its target and kills, the boss fight
    const BattleClockState* clock = nullptr;  // monsters spawn only in a running battle
    const HudNodes* hud = nullptr;            // the zone line, the wave banner, the objective line
    BossFightWatch boss;
};

// What the waves cause elsewhere.
struct WavesHooks {
    StoredValues store;  // "nextBossWave"
    std::function<void()> spawnEnemies;
    std::function<void()> spawnBoss;            // spawnBossInstance
    std::function<void()> redrawBossGauge;      // boss_HP_update
    std::function<void()> podReachedByBoss;     // the pod is taken: the run ends
    std::function<void()> checkBossHitByShots;  // checkIfBossCollidesPlayerProjectile
};

// The waves: the kill target of each wave, the banners and objectives, and the boss fight watch.
// Operation names follow the battle's own, which forward here.
class BattleWaves {
public:
    void setUp(const WavesStage& stage, WavesHooks hooks);

    void advanceWaves();
    void startNextWave();
    void showWaveBanner();
    void showObjective(const std::string& text, bool blink);
    void watchBossFight();
    // The zone line shows the wave number as it is, whoever changed it (a new wave, or a script's
    // `set`), with the zone number as it stands then. It is rewritten only when the wave differs:
    // completing a zone moves the zone number on to the next zone, which the line must not show.
    void showZoneAndWave();

private:
    WavesStage stage_;
    WavesHooks hooks_;
    int shownWave_ = -1;
};
