// The frame loop: arena clamp and camera, waves and objectives, store hand-overs, the
// low-ammunition warning, the special laser's end and the background stars.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/special/special_laser_state.h"
#include "game/progress/progress_keys.h"

namespace {

class BattleFrameLoop : public BattleFixture {
protected:
    void SetUp() override {
        openBattle();
        startByTap();
        holdFire();
    }
    // Kills enough for the current wave and runs the frame that advances it.
    void finishWave() {
        battle->progress.waveKillCount = battle->progress.waveTarget;
        runFrames(1);
    }
    // No monsters (every spawner's clock gate shut), and the monster hint cards already seen, so none
    // slows the battle down (the first was asked for with the first tap).
    void holdMonsters() {
        for (MonsterSpawnGate& gate : battle->battleMonsters.spawnState().gates) gate.nextSpawnTime = 1e15;
        battle->drops.nextCrateTime = 1e15;
        for (auto key : {keys::kTutorial1, keys::kTutorial2, keys::kTutorial3})
            store->setBool(std::string(key), true);
    }
};

TEST_F(BattleFrameLoop, ClampPullsBackOnlyTheFirstBrokenEdge) {
    const PodLimits& lim = battle->podLimits;
    pod().setPosition(lim.right + 30, lim.top + 30);
    runFrames(1);
    EXPECT_FLOAT_EQ(pod().getPositionX(), lim.right - 10);
    EXPECT_FLOAT_EQ(pod().getPositionY(), lim.top + 30);
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
    runFrames(1);
    EXPECT_FLOAT_EQ(pod().getPositionY(), lim.top - 10);
}

TEST_F(BattleFrameLoop, FlyingAroundStaysInsideTheArenaAndTheCameraWithIt) {
    emptyField();  // nothing to bounce off
    const PodLimits& lim = battle->podLimits;
    const eng::Rect arena = battle->arena.rect;
    const float slack = 500.0f / 60.0f + 0.5f;  // one frame of flight at full speed before the clamp
    const eng::Vec2 corners[] = {{950, 630}, {10, 630}, {10, 10}, {950, 10}, {480, 630}, {950, 320}};
    for (const eng::Vec2 target : corners) {
        for (int i = 0; i < 4; ++i) {  // fast: four taps on one spot
            tap(target.x, target.y);
            runFrames(1);
        }
        eng::Vec2 lastLayer = battle->layers.game->getPosition();
        for (int frame = 0; frame < 6 * 60; ++frame) {
            runFrames(1);
            const eng::Vec2 p = pod().getPosition();
            ASSERT_GE(p.x, lim.left - slack);
            ASSERT_LE(p.x, lim.right + slack);
            ASSERT_GE(p.y, lim.bottom - slack);
            ASSERT_LE(p.y, lim.top + slack);
            // The view never shows anything outside the arena picture.
            const eng::Vec2 layer = battle->layers.game->getPosition();
            ASSERT_LE(layer.x, -arena.minX() + 1e-3f);
            ASSERT_GE(layer.x + arena.maxX(), 960 - 1e-3f);
            ASSERT_LE(layer.y, -arena.minY() + 1e-3f);
            ASSERT_GE(layer.y + arena.maxY(), 640 - 1e-3f);
            // Smooth: the view moves at most one frame of flight per frame, even when the clamp
            // pulls the pod back.
            ASSERT_LE((layer - lastLayer).length(), slack) << frame;
            lastLayer = layer;
            // The attack radius and turret ride on the pod as of this frame's loop.
            ASSERT_EQ(battle->pod.turret->getPosition(), battle->pod.attackRadius->getPosition());
        }
    }
}

TEST_F(BattleFrameLoop, WaveTargetsGrowAsWSquaredMinusWPlusSeven) {
    for (int w = 1; w <= 8; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(battle->progress.waveNumber, w);
        EXPECT_EQ(battle->progress.waveTarget, w * w - w + 7);
        battle->progress.waveKillCount = battle->progress.waveTarget - 1;
        runFrames(1);
        EXPECT_EQ(battle->progress.waveNumber, w);  // one kill short
        finishWave();
        EXPECT_EQ(battle->progress.waveKillCount, 0);
        EXPECT_EQ(battle->progress.monstersRemaining, battle->progress.waveTarget);
        EXPECT_EQ(battle->hud.zoneLabel->getString(), "ZONE 1 WAVE " + std::to_string(w + 1));
        EXPECT_EQ(battle->hud.waveBanner->getString(), "WAVE " + std::to_string(w + 1));
        EXPECT_EQ(battle->hud.waveBanner->getOpacity(), 255);
    }
    EXPECT_EQ(store->getInteger("best_wave"), 9);
}

TEST_F(BattleFrameLoop, WaveTenIsTheBossFightAndDoesNotAdvance) {
    holdMonsters();
    battle->progress.waveNumber = 9;
    finishWave();
    EXPECT_EQ(battle->progress.waveNumber, 10);
    EXPECT_EQ(store->getInteger("nextBossWave"), 20);
    EXPECT_EQ(battle->hud.objectiveLabel->getString(), "BOSS FIGHT!");
    EXPECT_EQ(battle->hud.objectiveLabel->getOpacity(), 255);
    EXPECT_EQ(battle->hud.objectiveLabel->getNumberOfRunningActions(), 2u);  // hold-and-fade, and the blink
    for (int i = 0; i < 5; ++i) finishWave();
    EXPECT_EQ(battle->progress.waveNumber, 10);
    // After the hold and fade the message is gone.
    runSeconds(6.6);
    EXPECT_EQ(battle->hud.objectiveLabel->getOpacity(), 0);
    EXPECT_TRUE(battle->hud.objectiveLabel->isVisible());
}

TEST_F(BattleFrameLoop, WaveNineBeforeTheNextBossNamesIt) {
    // The objective names the stored next boss wave when the wave nine before it starts.
    store->setInteger("nextBossWave", 15);
    battle->progress.waveNumber = 5;
    finishWave();
    EXPECT_EQ(battle->progress.waveNumber, 6);
    EXPECT_EQ(battle->hud.objectiveLabel->getString(),
              "OBJECTIVE: REACH WAVE 15 AND SAVE THE BURGER STATION NEARBY");
    EXPECT_EQ(battle->hud.objectiveLabel->getNumberOfRunningActions(), 1u);  // no blink
    finishWave();
    EXPECT_EQ(battle->progress.waveNumber, 7);
    EXPECT_EQ(battle->hud.objectiveLabel->getString(),
              "OBJECTIVE: REACH WAVE 15 AND SAVE THE BURGER STATION NEARBY");  // not shown again
    EXPECT_EQ(store->getInteger("nextBossWave"), 15);
}

TEST_F(BattleFrameLoop, BonusCrystalsJoinTheRunScoreOnce) {
    struct Case {
        int stored;
        int added;
        int left;
    };
    for (const Case c : {Case{250, 250, 0}, Case{0, 0, 0}, Case{-5, 0, -5}}) {
        SCOPED_TRACE(c.stored);
        const int before = battle->progress.runScore;
        store->setInteger("bonusCrystal", c.stored);
        runFrames(2);
        EXPECT_EQ(battle->progress.runScore, before + c.added);
        EXPECT_EQ(store->getInteger("bonusCrystal"), c.left);
    }
}

TEST_F(BattleFrameLoop, LowAmmunitionWarnsOnceUntilARefill) {
    battle->weapons.totalAmmo = 100;
    battle->weapons.slot1Ammo = 20;  // not below a fifth
    runFrames(1);
    EXPECT_FALSE(battle->weapons.lowAmmoWarned);
    battle->weapons.slot1Ammo = 19;
    runFrames(1);
    EXPECT_TRUE(battle->weapons.lowAmmoWarned);
    EXPECT_EQ(battle->weapons.totalAmmo, 0);
    EXPECT_EQ(battle->hud.lowAmmoSign->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(battle->hud.mainAmmoLabel->getNumberOfRunningActions(), 1u);
    runFrames(15);
    EXPECT_NE(battle->hud.mainAmmoLabel->getColor(), (eng::Color3B{253, 192, 130}));  // flashing
    // With the reference at 0 the warning cannot fire again.
    battle->weapons.lowAmmoWarned = false;
    battle->weapons.slot1Ammo = 0;
    runFrames(1);
    EXPECT_FALSE(battle->weapons.lowAmmoWarned);
    // The sign stays under the pod on screen.
    const eng::Vec2 p = podOnScreen();
    EXPECT_NEAR(battle->hud.lowAmmoSign->getPositionX(), p.x, 10);
    EXPECT_LT(battle->hud.lowAmmoSign->getPositionY(), p.y);
}

TEST_F(BattleFrameLoop, SpecialLaserEndsOnTimeAndRestoresThePod) {
    emptyField();  // nothing to bounce off
    const eng::Vec2 flying = podVelocity();
    battle->special.charge = 0;
    battle->gauge_update();
    ASSERT_TRUE(battle->special.on);
    EXPECT_EQ(battle->special.countdown, 10);
    runSeconds(2.1);
    EXPECT_EQ(battle->special.countdown, 8);
    EXPECT_EQ(battle->hud.specialCountdownLabel->getString(), "8");
    runSeconds(8.0);
    EXPECT_FALSE(battle->special.on);
    EXPECT_FALSE(battle->special.firing);
    EXPECT_EQ(battle->special.charge, -80);
    EXPECT_EQ(battle->special.countdown, 10);  // the practice was not completed
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
    EXPECT_EQ(battle->arena.background->getOpacity(), 255);
    EXPECT_FALSE(battle->hud.specialCountdownLabel->isVisible());
    EXPECT_FALSE(battle->hud.specialPrompt->isVisible());
    EXPECT_NEAR(podVelocity().x, flying.x, 0.5);
    EXPECT_NEAR(podVelocity().y, flying.y, 0.5);
    EXPECT_FLOAT_EQ(battle->specialGauge.shade->getScaleX(), -battle->special.fillScale);
    // The first frames of the special played its sound once (then every 6 s).
    int sounds = 0;
    for (const auto& e : audio.effects()) sounds += e.name == "specialLaser.wav";
    EXPECT_EQ(sounds, 2);
}

TEST_F(BattleFrameLoop, AimingPracticeIsStoredAboutFiveSecondsAfterTheFirstAim) {
    battle->special.charge = 0;
    battle->gauge_update();
    const eng::Vec2 p = podOnScreen();
    director->touchBegan(0, p);
    director->touchMoved(0, {p.x + 100, p.y});
    director->touchEnded(0, {p.x + 100, p.y});
    runFrames(1);
    ASSERT_TRUE(battle->special.aimed);
    runSeconds(4.9);
    EXPECT_FALSE(store->getBool("isTutorialSpecialLaser"));
    runSeconds(0.3);
    EXPECT_TRUE(store->getBool("isTutorialSpecialLaser"));
    EXPECT_TRUE(battle->tutorial.specialTutorialDone);
    // The special laser that was started before the practice keeps its full length...
    runSeconds(4.0);
    EXPECT_TRUE(battle->special.on);
    runSeconds(1.0);
    EXPECT_FALSE(battle->special.on);
    // ...and the next one counts down from 5.
    EXPECT_EQ(battle->special.countdown, 5);
}

TEST_F(BattleFrameLoop, BackgroundStarsAtMostThirtyOneEveryOneToThreeSeconds) {
    // No monsters come (and the first ones cannot end the run).
    holdMonsters();
    battle->clock.vulnerable = false;
    double last = battle->clock.nowMs;
    int count = battle->stars.starCount;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        runFrames(1);
        if (battle->stars.starCount != count) {
            if (count > 0) {
                const double gap = battle->clock.nowMs - last;
                EXPECT_GT(gap, 1000 - 1e-6);
                EXPECT_LT(gap, 3000 + 1000.0 / 60 + 1e-6);
            }
            count = battle->stars.starCount;
            last = battle->clock.nowMs;
        }
    }
    EXPECT_EQ(battle->stars.starCount, 30);
    int starsSeen = 0;
    for (const auto& child : battle->layers.game->getChildren()) {
        eng::NodeInfo info;
        child->inspect(info);
        if (info.image.rfind("bg_star_", 0) != 0) continue;
        ++starsSeen;
        EXPECT_TRUE(battle->arena.rect.containsPoint(child->getPosition()));
        EXPECT_NE(child->getNumberOfRunningActions(), 0u);  // twinkling
    }
    EXPECT_EQ(starsSeen, 30);
}

TEST_F(BattleFrameLoop, TimersThatExpiredInTheBackgroundFireOnTheFirstFrameBack) {
    battle->special.charge = 0;
    battle->gauge_update();
    runFrames(1);
    ASSERT_TRUE(battle->special.on);
    const int stars = battle->stars.starCount;
    battle->stars.nextStarTimeMs = battle->clock.nowMs + 2000;
    director->enterBackground();
    clock.advanceMs(60000);  // no frames while away
    director->enterForeground();
    EXPECT_TRUE(battle->special.on);
    runFrames(1);
    EXPECT_FALSE(battle->special.on);
    EXPECT_EQ(battle->stars.starCount, stars + 1);
    runFrames(1);
    EXPECT_EQ(battle->stars.starCount, stars + 1);  // one star, not one per missed interval
}

}  // namespace
