// Steering by touch: the first tap, the tap-speed rule, facing, drags and the special beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "game/battle/special/special_laser_state.h"

namespace {

// Sends synthetic touches into a running battle and checks how they change the pod's velocity,
// rotation, mirroring and animation loops. Set-up opens the battle but does not start it, so a
// test can watch the first tap itself or call startByTap to get past it. Touches take effect in
// the next frame, so a frame must run between a touch and the checks on it. Several tests write
// straight into the battle's state, such as the charge or the game-over flag, to reach a situation
// without playing up to it.
class BattleControls : public BattleFixture {
protected:
    void SetUp() override { openBattle(); }
    float podSpeedNow() const { return podVelocity().length(); }
};

TEST_F(BattleControls, FirstTapStartsTheBattleAndMovesThePod) {
    // Read before the tap, because the heading checked below runs from where the pod stood when
    // the tap came in.
    const eng::Vec2 from = podOnScreen();
    startByTap();
    EXPECT_TRUE(battle->clock.engineStarted);
    EXPECT_TRUE(battle->clock.battleRunning);
    // The target for wave w is w * w - w + 7, which gives 7 for wave 1.
    EXPECT_EQ(battle->progress.waveTarget, 7);
    EXPECT_EQ(battle->progress.monstersRemaining, 7);
    EXPECT_EQ(battle->hud.monstersLabel->getString(), "MONSTERS 7");
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.25f);
    EXPECT_FALSE(battle->hud.gesture->isVisible());
    EXPECT_FALSE(battle->hud.movePrompt->isVisible());
    EXPECT_TRUE(battle->hud.scoreLabel->isVisible());
    EXPECT_EQ(battle->arena.background->getColor(), eng::colors::white);
    EXPECT_EQ(battle->hud.waveBanner->getString(), "WAVE 1");
    // The idle loop of set-up gives way to the thrust-then-idle of the tap.
    EXPECT_EQ(pod().getActionByTag(PodNodes::kIdleTag), nullptr);
    EXPECT_NE(pod().getActionByTag(PodNodes::kControlsTag), nullptr);
    // Off toward the tap at the base speed.
    EXPECT_NEAR(podSpeedNow(), 100, 0.5);
    const eng::Vec2 v = podVelocity(), d = eng::Vec2{700, 500} - from;
    // The cross product equals both lengths times the sine of the angle between them, so scaling
    // the tolerance by the lengths allows a sine of 0.01, about 0.6 degrees, at whatever speed or
    // distance.
    EXPECT_NEAR(v.x * d.y - v.y * d.x, 0, 1e-2 * d.length() * v.length());
    // The frame loop now runs on the clock.
    const double before = battle->clock.nowMs;
    runFrames(1);
    EXPECT_GT(battle->clock.nowMs, before);
}

TEST_F(BattleControls, EngineStartsOnce) {
    startByTap();
    // Starting the battle sets 7 here, so a 9 that survives the second tap shows that the start
    // did not run again.
    battle->progress.waveTarget = 9;
    tapNearPod({200, 0});
    EXPECT_EQ(battle->progress.waveTarget, 9);
}

TEST_F(BattleControls, FirstTapNearTheLowerLeftMarkerIsFaster) {
    // Both markers wait at the screen's lower-left corner: a tap there overlaps the first one.
    tap(5, 5);
    runFrames(1);
    // The overlap with the waiting marker counts like a repeated tap, so the very first tap
    // already gets one step: 100 + 50.
    EXPECT_FLOAT_EQ(battle->input.podSpeed, 150);
}

TEST_F(BattleControls, TapsOnOneSpotSpeedUpAndAFarTapResets) {
    struct Step {
        eng::Vec2 at;
        float speed;
    };
    // A tap that overlaps the previous one adds 50, and two points of drift, as in (702, 498),
    // still overlap. A jump of 600 points drops the speed back to 100, and the next tap on that
    // new spot steps up from there.
    const Step steps[] = {
        {{700, 500}, 100}, {{700, 500}, 150}, {{702, 498}, 200},
        {{700, 500}, 250}, {{100, 500}, 100},  // far from the previous tap
        {{100, 500}, 150},
    };
    for (const Step& s : steps) {
        tap(s.at.x, s.at.y);
        runFrames(1);
        EXPECT_FLOAT_EQ(battle->input.podSpeed, s.speed) << s.at.x << "," << s.at.y;
    }
    // Speeds above the body's limit are capped at 500.
    for (int i = 0; i < 10; ++i) {
        tap(100, 500);
        runFrames(1);
    }
    EXPECT_LE(podSpeedNow(), 500.5f);
    // Only the body's velocity is capped. The requested speed keeps its steps: ten more taps at 50
    // each lead from 150 to 650.
    EXPECT_GT(battle->input.podSpeed, 500);
}

TEST_F(BattleControls, FacingATapAboveBelowAndOnThePod) {
    startByTap();
    struct Case {
        const char* name;
        eng::Vec2 offset;
        float rotation;
        bool flipped;
    };
    // Rotation counts clockwise, so up is -90. A tap to the left mirrors the sprite at rotation 0
    // instead of turning it half round, and an x offset of exactly 0 counts as left, which is why
    // the first three cases are mirrored.
    const Case cases[] = {
        {"above", {0, 120}, -90, true}, {"below", {0, -120}, 90, true}, {"on the centre", {0, 0}, 0, true},
        {"right", {150, 0}, 0, false},  {"left", {-150, 0}, 0, true},   {"up right", {100, 100}, -45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A pod still flying from the previous case would have left the measured spot by the time
        // the tap arrives, and the centre case needs an exact hit.
        battle->pod.pod->getPhysicsBody()->setVelocity({0, 0});
        runFrames(1);
        // The tap is measured against the pod's place on screen in the frame it arrives.
        const eng::Vec2 p = podOnScreen() + c.offset;
        tap(p.x, p.y);
        runFrames(1);
        EXPECT_NEAR(pod().getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(pod().isFlippedX(), c.flipped);
        // A tap on the centre gives a direction of zero length. Dividing by that length would put
        // NaN into the velocity.
        EXPECT_TRUE(std::isfinite(podVelocity().x) && std::isfinite(podVelocity().y));
    }
}

TEST_F(BattleControls, DragBeforeTheFirstTapDoesNothing) {
    director->touchBegan(0, {700, 500});
    director->touchMoved(0, {800, 550});
    runFrames(1);
    EXPECT_FALSE(battle->clock.engineStarted);
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
    // Lifting the finger is the first tap: it starts the battle.
    director->touchEnded(0, {800, 550});
    runFrames(1);
    EXPECT_TRUE(battle->clock.engineStarted);
    EXPECT_GT(podVelocity().length(), 99);
}

TEST_F(BattleControls, DragSteersAtTheCurrentSpeed) {
    startByTap();
    tap(700, 500);  // second tap on the same spot: 150
    runFrames(1);
    ASSERT_FLOAT_EQ(battle->input.podSpeed, 150);
    const eng::Vec2 p = podOnScreen();
    // The press lies to the right and the move below, so a pod heading straight down followed the
    // moved finger and not the point of the press.
    director->touchBegan(0, {p.x + 300, p.y});
    director->touchMoved(0, {p.x, p.y - 200});
    runFrames(1);
    EXPECT_FLOAT_EQ(battle->input.podSpeed, 150);
    // The tolerances cover the pod's own flight between reading p and the drag's arrival: one
    // frame at 150 is 2.5 points, which over 200 points turns the heading by about 0.7 degrees.
    EXPECT_NEAR(podVelocity().x, 0, 2);
    EXPECT_NEAR(podVelocity().y, -150, 2);
    EXPECT_NEAR(pod().getRotation(), 90, 1);
    director->touchCancelled(0, {p.x, p.y - 200});
    runFrames(1);
}

TEST_F(BattleControls, GameOverIgnoresTaps) {
    startByTap();
    battle->clock.gameOver = true;
    // Stopped by hand, so that any velocity seen afterwards could only come from the tap.
    battle->pod.pod->getPhysicsBody()->setVelocity({0, 0});
    tapNearPod({200, 0});
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
}

TEST_F(BattleControls, WhileTheSpecialLaserFiresTapsDoNotMoveThePod) {
    startByTap();
    // With the charge at 0, the gauge update starts the special laser within the call, which also
    // halts the pod; no frame is needed before the checks.
    battle->special.charge = 0;
    battle->gauge_update();
    ASSERT_TRUE(battle->special.firing);
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
    const float speed = battle->input.podSpeed;
    tapNearPod({200, 100});
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(battle->input.podSpeed, speed);
    // Dragging aims instead: the pod turns to the finger, plays its special animation and is
    // counted as practising.
    const eng::Vec2 p = podOnScreen();
    director->touchBegan(0, p);
    director->touchMoved(0, {p.x, p.y + 150});
    runFrames(1);
    EXPECT_TRUE(battle->special.aimed);
    EXPECT_NEAR(pod().getRotation(), -90, 1e-3);
    EXPECT_NE(pod().getActionByTag(PodNodes::kSpecialTag), nullptr);
    EXPECT_EQ(podVelocity(), eng::Vec2(0, 0));
    // Lifting the finger goes back to the idle loop.
    director->touchEnded(0, {p.x, p.y + 150});
    runFrames(1);
    EXPECT_EQ(pod().getActionByTag(PodNodes::kSpecialTag), nullptr);
    EXPECT_NE(pod().getActionByTag(PodNodes::kControlsTag), nullptr);
}

// Each gesture around the special laser leaves the pod at most one loop per animation tag: two
// loops under one tag would fight over the pod's frame, and it flickers.
TEST_F(BattleControls, SpecialLaserGesturesNeverStackThePodsAnimations) {
    enum class Step { Press, Drag, Lift, EndSpecial, Tap };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"aim over several frames, then lift", {Step::Press, Step::Drag, Step::Drag, Step::Drag, Step::Lift}},
        {"hold the aim through the end",
         {Step::Press, Step::Drag, Step::Drag, Step::EndSpecial, Step::Drag, Step::Lift}},
        {"aim, lift, end, then tap",
         {Step::Press, Step::Drag, Step::Drag, Step::Lift, Step::EndSpecial, Step::Tap}},
        {"aim twice", {Step::Press, Step::Drag, Step::Lift, Step::Press, Step::Drag, Step::Drag, Step::Lift}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the battle from the previous case, so that each sequence starts with a special
        // laser that has not been fired.
        openBattle();
        startByTap();
        battle->special.charge = 0;
        battle->gauge_update();
        ASSERT_TRUE(battle->special.firing);
        eng::Vec2 finger = podOnScreen();
        float turn = 0;
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Press:
                    director->touchBegan(0, finger);
                    break;
                case Step::Drag:
                    // About 40 degrees further round a circle of 150 points, so every drag asks
                    // for a new aim.
                    turn += 0.7f;
                    finger = podOnScreen() + eng::Vec2{150 * std::cos(turn), 150 * std::sin(turn)};
                    director->touchMoved(0, finger);
                    break;
                case Step::Lift:
                    director->touchEnded(0, finger);
                    break;
                case Step::EndSpecial:
                    // Moves the end to the present, so the frame loop finishes the special laser
                    // in the frames below instead of after its full countdown.
                    battle->special.endTimeMs = battle->clock.nowMs;
                    break;
                case Step::Tap:
                    tapNearPod({120, 40});
                    break;
            }
            // One frame delivers the step, and another gives a loop restarted by it the chance to
            // show up beside one left running.
            runFrames(2);
            // The list holds one entry per running action, so a stacked loop appears as a repeated
            // tag.
            const std::vector<int> tags = pod().getRunningActionTags();
            for (const int tag : {PodNodes::kControlsTag, PodNodes::kSpecialTag})
                EXPECT_LE(std::count(tags.begin(), tags.end(), tag), 1) << "tag " << tag;
        }
        // Without this, a pod with no animation at all would pass the count above.
        EXPECT_FALSE(pod().getRunningActionTags().empty());  // the pod still animates
    }
}

TEST_F(BattleControls, RotateNodeTurnsWithoutMirroring) {
    auto node = eng::Sprite::create("attack_radius.png");
    node->setPosition(100, 100);
    // The target lies up and to the left, at (-50, 50). The result is 45, the angle that suits a
    // mirrored sprite, and not the -135 of an unmirrored one; rotate_sprite below adds the
    // mirroring for the same target.
    battle->rotate_node(node.get(), {50, 150});
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_FALSE(node->isFlippedX());
    battle->rotate_sprite(node.get(), {50, 150});
    EXPECT_TRUE(node->isFlippedX());
}

TEST_F(BattleControls, SetPositionOfNodeKeepsClearOfThePod) {
    auto node = eng::Sprite::create("attack_radius.png");
    // Repeated because a single call could land clear of the pod by luck.
    for (int i = 0; i < 50; ++i) {
        battle->setPositionOfNode(node.get());
        EXPECT_FALSE(node->getBoundingBox().intersectsRect(pod().getBoundingBox()));
        EXPECT_GE(node->getPositionX(), node->getContentSize().width);
        EXPECT_LT(node->getPositionX(), battle->arena.rect.size.width);
    }
}

}  // namespace
