// Waves: the kill target of each wave, the banners and objectives, and the boss fight watch.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/hello_world.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr int kBossEvery = 10;
}

void HelloWorld::advanceWaves() {
    if (progress.bossFightActive) {
        watchBossFight();
        return;
    }
    if (progress.waveNumber % kBossEvery == 0) {
        if (!progress.zoneComplete) spawnBossInstance();
        // a boss wave never advances here, it ends with the zone
        return;
    }
    if (progress.waveKillCount >= progress.waveTarget) startNextWave();
    if (clock.battleRunning) spawnEnemies();
}

void HelloWorld::startNextWave() {
    // Wave w needs w^2 - w + 7 kills: each new wave adds twice the number of the one finished.
    progress.waveTarget =
        saturatingAdd(progress.waveTarget, saturatingAdd(progress.waveNumber, progress.waveNumber));
    progress.monstersRemaining = progress.waveTarget;
    progress.waveKillCount = 0;
    progress.waveNumber = saturatingAdd(progress.waveNumber, 1);
    hud.zoneLabel->setString("ZONE " + std::to_string(progress.zoneNumber) + " WAVE " +
                             std::to_string(progress.waveNumber));
    showWaveBanner();
    if (progress.waveNumber % kBossEvery == 0) {
        storeInt(keys::kNextBossWave, saturatingAdd(progress.waveNumber, kBossEvery));
        commitStore();
        showObjective("BOSS FIGHT!", true);
    } else if (const int nextBoss = storedInt(keys::kNextBossWave);
               progress.waveNumber == saturatingAdd(nextBoss, -9)) {
        showObjective(
            "OBJECTIVE: REACH WAVE " + std::to_string(nextBoss) + " AND SAVE THE BURGER STATION NEARBY",
            false);
    }
}

void HelloWorld::showWaveBanner() {
    hud.waveBanner->setString("WAVE " + std::to_string(progress.waveNumber));
    hud.waveBanner->stopAllActions();
    hud.waveBanner->setOpacity(255);
    hud.waveBanner->runAction(eng::FadeTo::create(2.0f, 0));
}

void HelloWorld::showObjective(const std::string& text, bool blink) {
    eng::Label& objective = *hud.objectiveLabel;
    objective.setString(text);
    objective.stopAllActions();
    objective.setOpacity(255);
    objective.runAction(eng::Sequence::create({eng::DelayTime::create(5.0f), eng::FadeTo::create(1.5f, 0)}));
    if (blink) objective.runAction(eng::Blink::create(2.0f, 4));
}

void HelloWorld::watchBossFight() {
    for (const auto& boss : carrierBosses.monsters) {
        const int tag = boss->getTag();
        if (!boss->isVisible() || tag < 0 || static_cast<size_t>(tag) >= carrierBosses.hitPoints.size())
            continue;
        const float hitPoints = carrierBosses.hitPoints[static_cast<size_t>(tag)];
        if (hitPoints <= 0) continue;
        if (hitPoints > 1) {
            bossGauge.hitPoints = hitPoints;
            boss_HP_update();
        }
        if (arena.rect.containsPoint(boss->getPosition()) && !bossGauge.fill->isVisible()) {
            bossGauge.fill->runAction(eng::FadeTo::create(1.0f, 100));
            bossGauge.shade->runAction(eng::FadeTo::create(1.0f, 100));
            bossGauge.fill->setVisible(true);
            bossGauge.label->runAction(eng::FadeTo::create(1.0f, 255));
        }
        // The carrier has no body: its hit box against the pod's box stands for the contact.
        const eng::Size box = boss->getBoundingBox().size;
        const eng::Vec2 at = boss->getPosition();
        const eng::Rect hitBox{at.x - box.width / 4, at.y - box.height / 4, box.width / 2, box.height / 2};
        if (hitBox.intersectsRect(pod.pod->getBoundingBox())) {
            if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity({0, 0});
            battleMonsters.notePodReached();
            gameover("carrier");
        }
    }
    checkIfBossCollidesPlayerProjectile();
}
