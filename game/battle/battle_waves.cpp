// Waves: the kill target of each wave, the banners and objectives, and the boss fight watch.
#include "game/battle/battle_waves.h"

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/arena.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_progress.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/monsters/monster_kind.h"
#include "game/battle/pod_nodes.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

namespace {
// Moves the battle from wave to wave by counting kills, and turns each wave whose number divides
// by ten into a boss wave. advanceWaves is the entry for each pass: it refreshes the zone line,
// then either watches a boss fight, asks for the boss, or checks the kills and spawns enemies. The
// counts live in the shared BattleProgress, so other code can change them between passes. setUp
// must come first, since the stage's pointers are used unchecked.
constexpr int kBossEvery = 10;
}

void BattleWaves::setUp(const WavesStage& stage, WavesHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattleWaves::advanceWaves() {
    showZoneAndWave();
    if (stage_.progress->bossFightActive) {
        watchBossFight();
        return;
    }
    if (stage_.progress->waveNumber % kBossEvery == 0) {
        // Asked again on every pass until bossFightActive or zoneComplete is set elsewhere.
        if (!stage_.progress->zoneComplete) hooks_.spawnBoss();
        // a boss wave never advances here, it ends with the zone
        return;
    }
    // The pass that opens wave 10 still reaches the spawn below; the boss branch takes over on the
    // next one.
    if (stage_.progress->waveKillCount >= stage_.progress->waveTarget) startNextWave();
    if (stage_.clock->battleRunning) hooks_.spawnEnemies();
}

void BattleWaves::startNextWave() {
    // Wave w needs w^2 - w + 7 kills: each new wave adds twice the number of the one finished.
    stage_.progress->waveTarget = saturatingAdd(
        stage_.progress->waveTarget, saturatingAdd(stage_.progress->waveNumber, stage_.progress->waveNumber));
    stage_.progress->monstersRemaining = stage_.progress->waveTarget;
    stage_.progress->waveKillCount = 0;
    stage_.progress->waveNumber = saturatingAdd(stage_.progress->waveNumber, 1);
    showZoneAndWave();
    showWaveBanner();
    if (stage_.progress->waveNumber % kBossEvery == 0) {
        // waveNumber is already the new wave here: entering wave 10 keeps 20, and wave 11, being
        // 20 - 9, then announces wave 20 as the goal.
        hooks_.store.keepInt(keys::kNextBossWave, saturatingAdd(stage_.progress->waveNumber, kBossEvery));
        showObjective("BOSS FIGHT!", true);
    } else if (const int nextBoss = hooks_.store.readInt(keys::kNextBossWave);
               stage_.progress->waveNumber == saturatingAdd(nextBoss, -9)) {
        showObjective(
            "OBJECTIVE: REACH WAVE " + std::to_string(nextBoss) + " AND SAVE THE BURGER STATION NEARBY",
            false);
    }
}

void BattleWaves::showZoneAndWave() {
    const int wave = stage_.progress->waveNumber;
    if (wave == shownWave_) return;
    shownWave_ = wave;
    stage_.hud->zoneLabel->setString("ZONE " + std::to_string(stage_.progress->zoneNumber) + " WAVE " +
                                     std::to_string(wave));
}

void BattleWaves::showWaveBanner() {
    stage_.hud->waveBanner->setString("WAVE " + std::to_string(stage_.progress->waveNumber));
    // A fade left over from the last banner would go on dimming this one.
    stage_.hud->waveBanner->stopAllActions();
    stage_.hud->waveBanner->setOpacity(255);
    stage_.hud->waveBanner->runAction(eng::FadeTo::create(2.0f, 0));
}

void BattleWaves::showObjective(const std::string& text, bool blink) {
    eng::Label& objective = *stage_.hud->objectiveLabel;
    objective.setString(text);
    objective.stopAllActions();
    objective.setOpacity(255);
    // Holds for 5 seconds and fades over 1.5; the blink runs alongside it, during the first 2
    // seconds.
    objective.runAction(eng::Sequence::create({eng::DelayTime::create(5.0f), eng::FadeTo::create(1.5f, 0)}));
    if (blink) objective.runAction(eng::Blink::create(2.0f, 4));
}

void BattleWaves::watchBossFight() {
    for (const auto& boss : stage_.boss.carrierBosses->monsters) {
        const int tag = boss->getTag();
        // The tag is the carrier's index into hitPoints, so it is checked for range, negatives
        // first, before the cast is used to read.
        if (!boss->isVisible() || tag < 0 ||
            static_cast<size_t>(tag) >= stage_.boss.carrierBosses->hitPoints.size())
            continue;
        const float hitPoints = stage_.boss.carrierBosses->hitPoints[static_cast<size_t>(tag)];
        if (hitPoints <= 0) continue;
        // At 1 or less the gauge keeps its last reading, but the contact check below still runs.
        if (hitPoints > 1) {
            stage_.boss.bossGauge->hitPoints = hitPoints;
            hooks_.redrawBossGauge();
        }
        // The fill's visibility doubles as the mark that the gauge has been revealed, so the fades
        // start only once.
        if (stage_.boss.arena->rect.containsPoint(boss->getPosition()) &&
            !stage_.boss.bossGauge->fill->isVisible()) {
            stage_.boss.bossGauge->fill->runAction(eng::FadeTo::create(1.0f, 100));
            stage_.boss.bossGauge->shade->runAction(eng::FadeTo::create(1.0f, 100));
            stage_.boss.bossGauge->fill->setVisible(true);
            stage_.boss.bossGauge->label->runAction(eng::FadeTo::create(1.0f, 255));
        }
        // The carrier has no body: its hit box against the pod's box stands for the contact.
        const eng::Size box = boss->getBoundingBox().size;
        const eng::Vec2 at = boss->getPosition();
        // Half the picture's size, centred on its position: a 200 by 120 box at (500, 300) gives
        // 100 by 60 from (450, 270).
        const eng::Rect hitBox{at.x - box.width / 4, at.y - box.height / 4, box.width / 2, box.height / 2};
        if (hitBox.intersectsRect(stage_.boss.pod->pod->getBoundingBox())) {
            if (eng::PhysicsBody* body = stage_.boss.pod->pod->getPhysicsBody()) body->setVelocity({0, 0});
            hooks_.podReachedByBoss();
        }
    }
    // Outside the loop, so it runs once a watch, even when every carrier was skipped.
    hooks_.checkBossHitByShots();
}
