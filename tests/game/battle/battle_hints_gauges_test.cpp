// Hint cards with their slow motion and touch lock, the opening prompt and the two gauges.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/special/special_laser_state.h"
#include "game/progress/progress_keys.h"

namespace {

// Each test opens a battle through BattleFixture, then either calls one of its functions directly
// (pause_hint, gauge_update, boss_HP_update) or runs frames, and reads the battle's state and the
// nodes on screen. The saved store decides what a battle shows, so keys are written before the
// call that reads them. The time scale belongs to the director, while touch locks and laser end
// times are compared with the battle's own clock. The hint tests start from a running battle with
// a still pod; the prompt and gauge tests open a battle and tap to start only where they need
// flight or a run.
class BattleHints : public BattleFixture {
protected:
    void SetUp() override {
        openBattle();
        startByTap();
        // The starting tap leaves the pod flying. With that speed removed, a leftward velocity
        // seen later can only come from the tap under test.
        battle->pod.pod->getPhysicsBody()->setVelocity({0, 0});
        // Monsters reach the still pod within seconds; the run must outlive the hints.
        battle->setVulnerable(false);
        runFrames(5);
    }
    // The card appears only while the tutorial2 key is unset, so a second call in one test needs
    // the key cleared first. A failed ASSERT here leaves this helper only; the calling test goes
    // on.
    void showCard() {
        battle->pause_hint("hint_monster2.png", keys::kTutorial2);
        ASSERT_TRUE(battle->tutorial.hintPause);
    }
    bool paused() const { return battle->tutorial.hintPause; }
};

TEST_F(BattleHints, CardSlowsTheBattleAndIsShownOncePerInstall) {
    showCard();
    // The key is stored as the card goes up, not when it leaves: no frame has run yet.
    EXPECT_TRUE(store->getBool("tutorial2"));
    EXPECT_TRUE(battle->hints.card->isVisible());
    EXPECT_FLOAT_EQ(director->getTimeScale(), 0.05f);
    EXPECT_EQ(battle->arena.background->getColor(), (eng::Color3B{96, 96, 96}));
    {
        eng::NodeInfo info;
        battle->hints.card->inspect(info);
        EXPECT_EQ(info.image, "hint_monster2.png");
    }
    // Five seconds outlast the card's stay of about four, so it leaves without a tap.
    runSeconds(5);
    ASSERT_FALSE(paused());
    // The stored key now keeps the card away: no slow motion, no touch lock.
    const double lock = battle->input.touchLockTime;
    battle->pause_hint("hint_monster2.png", keys::kTutorial2);
    EXPECT_FALSE(paused());
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
    // Exact equality is meant: a refused card must not write the lock time at all.
    EXPECT_EQ(battle->input.touchLockTime, lock);
    EXPECT_FALSE(battle->hints.card->isVisible());
}

TEST_F(BattleHints, TapsAreLockedForThreeSeconds) {
    struct Case {
        double after;
        bool dismisses;
    };
    // 2.0 and 2.9 seconds fall inside the three-second lock. 3.5 falls after it but before the
    // card leaves by itself at about four seconds, so only the tap can have dismissed it.
    for (const Case c : {Case{2.0, false}, Case{2.9, false}, Case{3.5, true}}) {
        SCOPED_TRACE(c.after);
        // The pass before stored the key, which would keep the card away.
        store->setBool("tutorial2", false);
        showCard();
        runSeconds(c.after);
        // Read just before the tap, so a locked tap can be shown to leave the pod's speed as it
        // was.
        const eng::Vec2 velocity = podVelocity();
        tapNearPod({-200, 50});
        EXPECT_EQ(paused(), !c.dismisses);
        EXPECT_EQ(battle->hints.card->isVisible(), !c.dismisses);
        EXPECT_FLOAT_EQ(director->getTimeScale(), c.dismisses ? 1.0f : 0.05f);
        if (c.dismisses) {
            EXPECT_EQ(battle->arena.background->getColor(), eng::colors::white);
            EXPECT_LT(podVelocity().x, 0);  // and the tap moves the pod
        } else {
            EXPECT_NEAR(podVelocity().x, velocity.x, 1e-3);
        }
        // The locked cases still have their card up. This wait lets it leave, so the next pass
        // starts unpaused and at full speed.
        runSeconds(5);
    }
}

TEST_F(BattleHints, WithoutATapTheCardLeavesAfterAboutFourSeconds) {
    showCard();
    // The checks at 3.9 and 4.1 seconds bracket the moment the card leaves.
    runSeconds(3.9);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(battle->hints.card->isVisible());
    runSeconds(0.2);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(battle->hints.card->isVisible());
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
    // The frame loop ran through the pause on the unslowed clock.
    EXPECT_GT(battle->clock.nowMs, battle->input.touchLockTime);
}

// There is no SetUp here because FirstGame has to be in the store before openBattle.
class BattleOpening : public BattleFixture {};

TEST_F(BattleOpening, FirstGameShowsTapToMove) {
    store->setBool("FirstGame", true);
    openBattle();
    EXPECT_EQ(battle->hud.movePrompt->getString(), "TAP TO MOVE");
    // Positions are shares of a 960 by 640 screen: the prompt is at (576, 448) and the gesture
    // below at (528, 320).
    EXPECT_EQ(battle->hud.movePrompt->getPosition(), eng::Vec2(960 * 0.6f, 640 * 0.7f));
    EXPECT_EQ(battle->hud.gesture->getPosition(), eng::Vec2(960 * 0.55f, 640 * 0.5f));
    // The single action is the fade; the plain prompt in the next test runs none.
    EXPECT_EQ(battle->hud.movePrompt->getNumberOfRunningActions(), 1u);
    runFrames(10);
    EXPECT_LT(battle->hud.movePrompt->getOpacity(), 255);  // fading in and out
    EXPECT_EQ(battle->input.movementMode, 2);
}

TEST_F(BattleOpening, WithoutFirstGameThePromptStaysPlain) {
    openBattle();
    EXPECT_EQ(battle->hud.movePrompt->getString(), "SWIPE TO MOVE");
    EXPECT_EQ(battle->hud.movePrompt->getNumberOfRunningActions(), 0u);
}

class BattleGauges : public BattleFixture {
protected:
    // The battle is opened but not started, so a test can set gauge values before a run begins.
    void SetUp() override { openBattle(); }
    // Share of the fill's drawn width covered by the shade, and whether it covers from the right.
    float shadedShare() const {
        const eng::Rect fill = battle->specialGauge.fill->getWorldBoundingBox();
        const eng::Rect shade = battle->specialGauge.shade->getWorldBoundingBox();
        // Checked on every call: the shade must end where the fill ends, whatever its width.
        EXPECT_NEAR(shade.maxX(), fill.maxX(), 1e-3);
        const float shadeFull =
            battle->specialGauge.shade->getContentSize().width * battle->special.fillScale;
        return shade.size.width / shadeFull;
    }
};

TEST_F(BattleGauges, ShadeCoversTheUnchargedShareFromTheRight) {
    struct Case {
        int charge;
        float share;
    };
    // Charge climbs from -80, empty, to 0, full, and the shaded share is -charge / 80. At -20 that
    // is 20 / 80 = 0.25.
    for (const Case c : {Case{-80, 1.0f}, Case{-40, 0.5f}, Case{-20, 0.25f}, Case{-1, 1.0f / 80}}) {
        SCOPED_TRACE(c.charge);
        battle->special.charge = c.charge;
        battle->gauge_update();
        EXPECT_NEAR(shadedShare(), c.share, 1e-4);
        EXPECT_FALSE(battle->special.on);
        // The scale is negative because the shade is mirrored; its size alone gives the share.
        EXPECT_LT(battle->specialGauge.shade->getScaleX(), 0);
    }
    // Changing the charge alone does not redraw the shade.
    battle->special.charge = -60;
    // The share is still 1/80 from the last case. A redraw at -60 would have given 0.75.
    runFrames(1);
    EXPECT_NEAR(shadedShare(), 1.0f / 80, 1e-4);
}

TEST_F(BattleGauges, FullGaugeSwitchesTheSpecialLaserOn) {
    struct Case {
        bool practised;
        double lengthMs;
        int countdown;
    };
    for (const Case c : {Case{false, 10000, 10}, Case{true, 5000, 5}}) {
        SCOPED_TRACE(c.practised);
        store->setBool("isTutorialSpecialLaser", c.practised);
        // A fresh battle for each case, opened after the key is stored, so the laser fired in the
        // first case does not carry over.
        openBattle();
        startByTap();
        const eng::Vec2 flying = podVelocity();
        // With a still pod the saved velocity would be zero and the check on it below would prove
        // nothing.
        ASSERT_GT(flying.length(), 1);
        battle->special.charge = 0;
        const float shadeBefore = battle->specialGauge.shade->getScaleX();
        battle->gauge_update();
        EXPECT_TRUE(battle->special.on);
        EXPECT_TRUE(battle->special.firing);
        // No frame runs between filling the gauge and this check, so the end is exactly the clock
        // plus the length: 10000 ms gives a countdown of 10, 5000 ms gives 5.
        EXPECT_DOUBLE_EQ(battle->special.endTimeMs, battle->clock.nowMs + c.lengthMs);
        EXPECT_EQ(battle->special.countdown, c.countdown);
        EXPECT_FLOAT_EQ(director->getTimeScale(), 0.25f);
        EXPECT_EQ(battle->arena.background->getOpacity(), 100);
        EXPECT_EQ(battle->hud.specialCountdownLabel->getString(), "SPECIAL");
        EXPECT_EQ(battle->hud.specialCountdownLabel->getColor(), eng::colors::red);
        EXPECT_TRUE(battle->hud.specialCountdownLabel->isVisible());
        EXPECT_TRUE(battle->hud.specialPrompt->isVisible());
        EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
        // The pod is halted while the laser fires, and its flight is kept here.
        EXPECT_EQ(battle->special.savedPodVelocity, flying);
        EXPECT_FLOAT_EQ(battle->specialGauge.shade->getScaleX(), shadeBefore);  // not redrawn
        // Filling again while it fires does not restart it.
        const double end = battle->special.endTimeMs;
        // The clock has moved on by now, so a restart would give a later end time.
        runSeconds(1);
        battle->gauge_update();
        EXPECT_EQ(battle->special.endTimeMs, end);
    }
}

TEST_F(BattleGauges, BossGaugeNeverOverflows) {
    const float full = battle->bossGauge.fillScale;
    struct Case {
        float hitPoints, max, scale;
    };
    // The fill's scale is full * hitPoints / max, capped at full: 30 of 60 gives half, and 90 of
    // 60 stays at full instead of 1.5 times it.
    for (const Case c : {Case{60, 60, full}, Case{30, 60, full / 2}, Case{90, 60, full}, Case{0, 60, 0}}) {
        battle->bossGauge.hitPoints = c.hitPoints;
        battle->bossGauge.maxHitPoints = c.max;
        battle->boss_HP_update();
        EXPECT_FLOAT_EQ(battle->bossGauge.fill->getScaleX(), c.scale) << c.hitPoints;
    }
}

TEST_F(BattleGauges, BossGaugeFadesInWhenTheCarrierEntersTheArena) {
    startByTap();
    auto boss = eng::Sprite::create("attack_radius.png");
    // The tag is the monster's index in the hit point list, so tag 0 reads the 40 pushed below.
    boss->setTag(0);
    boss->setPosition(-500, -500);  // still outside
    battle->layers.game->addChild(boss);
    battle->carrierBosses.monsters.push_back(boss);
    battle->carrierBosses.hitPoints.push_back(40);
    battle->carrierBosses.spawnCount = 1;
    battle->bossGauge.maxHitPoints = 60;
    battle->progress.bossFightActive = true;
    battle->clock.vulnerable = false;  // the boss is put over the pod below
    runFrames(1);
    // The gauge follows the carrier's hit points even while it is outside and the bar is hidden.
    EXPECT_FLOAT_EQ(battle->bossGauge.hitPoints, 40);
    EXPECT_FALSE(battle->bossGauge.fill->isVisible());
    boss->setPosition(battle->arena.rect.midX(), battle->arena.rect.midY());
    runFrames(1);
    EXPECT_TRUE(battle->bossGauge.fill->isVisible());
    // The fade is over by now. Fill and shade stop at opacity 100, and only the label becomes
    // fully opaque.
    runSeconds(1.1);
    EXPECT_EQ(battle->bossGauge.fill->getOpacity(), 100);
    EXPECT_EQ(battle->bossGauge.shade->getOpacity(), 100);
    EXPECT_EQ(battle->bossGauge.label->getOpacity(), 255);
    // During the fight waves do not advance.
    battle->progress.waveKillCount = 100;
    runFrames(1);
    EXPECT_EQ(battle->progress.waveNumber, 1);
}

}  // namespace
