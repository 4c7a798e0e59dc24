// The bonus stage: swipe sectors and speeds, the countdown, the pick-ups, the end overlay's
// count-up, the winnings left in the store and the way back to the battle beneath.
#include "game/bonus/bonus_stage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "battle/battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/app/screens.h"
#include "game/bonus/swipe_sector.h"
#include "game/progress/progress_keys.h"

namespace {

TEST(SwipeSector, AnglesFallIntoTheirSectorsAndTheAxesIntoNone) {
    // Only 0 and -90 give sector 0. The other two axes are not neutral: 90 and 180 both belong to
    // sector 2, and -180 to sector 4. The values a hair away from 0 and -90 show that the
    // neighbouring sectors begin immediately, with no dead zone around the axes.
    const struct {
        double angle;
        int sector;
    } cases[] = {
        {0, 0},   {-90, 0},   {45, 1},  {1e-6, 1},    {89.999, 1},  {90, 2},   {135, 2},
        {180, 2}, {-1e-6, 3}, {-45, 3}, {-89.999, 3}, {-90.001, 4}, {-135, 4}, {-180, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(swipe::sectorOfAngle(c.angle), c.sector);
    }
}

TEST(SwipeSector, StraightRightAndStraightBelowAreExactlyTheAxes) {
    // In float degrees straight below would come out a hair off -90 and fall into a sector.
    EXPECT_EQ(swipe::angleDegrees({480, 320}, {700, 320}), 0.0);
    // Compared exactly and not with a tolerance, since the sector lookup treats -90 alone as the
    // axis and the slightest deviation as sector 3 or 4.
    EXPECT_EQ(swipe::angleDegrees({480, 320}, {480, 12.5f}), -90.0);
    EXPECT_EQ(swipe::angleDegrees({480.3f, 320}, {480.3f, 100}), -90.0);
}

// Runs the stage without a battle under it, on the director, store and audio of the battle
// fixture. Helpers for the stage's pod have names of their own because pod() means the battle's
// pod, and the derived fixture below needs both.
class BonusStageTest : public BattleFixture {
protected:
    enum class Crystals { AsScattered, Cleared };
    // The stage alone as the first scene, after the frame that makes it enter. Cleared: no
    // crystal anywhere near the pod from the first frame on; the test places the ones it needs.
    void openStage(Crystals crystals = Crystals::AsScattered) {
        eng::ScenePtr scene = BonusStage::createScene();
        ASSERT_NE(scene, nullptr);
        // Relies on the stage being the scene's first child; with another order the cast gives
        // null and the next check reports it.
        stage = dynamic_cast<BonusStage*>(scene->getChildren().front().get());
        ASSERT_NE(stage, nullptr);
        // Has to come before the scene runs, or the first frame could already collect a crystal
        // scattered near the pod.
        if (crystals == Crystals::Cleared) clearCrystals();
        director->runWithScene(scene);
        runFrames(1);
    }
    void clearCrystals() {
        for (const auto& c : stage->nodes.crystalSprites) {
            // A bobbing action left running could move the crystal again after it has been placed.
            // The crystals stay in the list, so a test can bring one back by its index.
            c->stopAllActions();
            c->setPosition(-500, -500);
        }
    }
    eng::Sprite& stagePod() const { return *stage->nodes.pod; }
    eng::Vec2 stagePodVelocity() const { return stagePod().getPhysicsBody()->getVelocity(); }
    // A touch from the pod's position to `offset` from it, ended there; delivered by the next frame.
    void swipeBy(eng::Vec2 offset) {
        // The end point is measured from where the pod is now, so the offset alone decides the
        // angle, wherever the pod has drifted.
        const eng::Vec2 p = stagePod().getPosition();
        director->touchBegan(0, p);
        director->touchEnded(0, p + offset);
        runFrames(1);
    }
    // Runs until the overlay is up.
    void runToEnd() {
        // Skips the countdown by writing its end value; the next frame notices it and opens the
        // overlay. That frame is also the first of the count-up, which the tests that count frames
        // have to include.
        stage->clock.secondsElapsed = BonusStage::kStageSeconds;
        runFrames(1);
        ASSERT_TRUE(stage->clock.overlayShown);
    }

    // Not owned: the scene held by the director keeps the stage alive, so the pointer is good only
    // while that scene exists.
    BonusStage* stage = nullptr;
};

TEST_F(BonusStageTest, SetUpScattersThirtyCrystalsInsideTheWindowAndTheDefaultPod) {
    openStage();
    ASSERT_EQ(stage->nodes.crystalSprites.size(), 30u);
    for (const auto& c : stage->nodes.crystalSprites) {
        // The margin at each side is a full crystal width, not half. Vertically, a crystal 40 high
        // may reach 640 - 40 + 10 = 610 with the bobbing included.
        const eng::Size s = c->getContentSize();
        EXPECT_GE(c->getPositionX(), s.width);
        EXPECT_LE(c->getPositionX(), 960 - s.width);
        // Bobbing moves them up by at most a quarter of their height.
        EXPECT_GE(c->getPositionY(), s.height);
        EXPECT_LE(c->getPositionY(), 640 - s.height + 0.25f * s.height);
    }
    EXPECT_EQ(stagePod().getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(store->getInteger("podVersion"), 1);
    EXPECT_EQ(stage->nodes.countdownLabel->getString(), "10");
}

TEST_F(BonusStageTest, DraggingBeforeAnySwipeTurnsThePodButLeavesItStill) {
    openStage();
    director->touchBegan(0, {480, 320});
    // The target is left of the pod and above it, which calls for both the flip and a rotation.
    // The touch is never ended, so no swipe is completed and the velocity stays zero.
    director->touchMoved(0, {200, 400});
    runFrames(1);
    EXPECT_TRUE(stagePod().isFlippedX());
    EXPECT_NE(stagePod().getRotation(), 0.0f);
    EXPECT_EQ(stagePodVelocity(), eng::Vec2(0, 0));
}

TEST_F(BonusStageTest, RepeatedSectorsSpeedUpAndTheAxesChangeNothing) {
    openStage(Crystals::Cleared);
    // The rows build on each other and cannot be reordered. Six swipes in sector 1 raise the speed
    // by 100 each to 600; the two along neutral axes keep both speed and sector. Changing to
    // sector 4 starts again at 100, as does each later change, while {0, 90} counts as sector 2
    // and so goes on to 200.
    const struct {
        eng::Vec2 offset;
        float speed;
        int sector;
    } swipes[] = {
        {{50, 50}, 100, 1},   {{60, 20}, 200, 1},  {{10, 90}, 300, 1}, {{40, 40}, 400, 1},
        {{30, 70}, 500, 1},   {{80, 10}, 600, 1},  {{90, 0}, 600, 1},  {{0, -90}, 600, 1},
        {{-50, -50}, 100, 4}, {{-50, 50}, 100, 2}, {{0, 90}, 200, 2},  {{50, -50}, 100, 3},
    };
    for (const auto& s : swipes) {
        SCOPED_TRACE(testing::Message() << s.offset.x << "," << s.offset.y);
        // Starts each swipe from the middle, so that the pod never drifts past an edge, where the
        // stage would pull it back and stop it.
        stagePod().setPosition(480, 320);
        swipeBy(s.offset);
        EXPECT_FLOAT_EQ(stage->steering.swipeSpeed, s.speed);
        EXPECT_EQ(stage->steering.lastSector, s.sector);
        // Re-aimed and thrusting, whatever the sector; never faster than the body's limit.
        EXPECT_LE(stagePodVelocity().length(), 500.5f);
        // Thrust and idle exclude each other: a swipe must start the one and remove the other.
        EXPECT_NE(stagePod().getActionByTag(BonusStage::kThrustTag), nullptr);
        EXPECT_EQ(stagePod().getActionByTag(BonusStage::kIdleTag), nullptr);
    }
}

TEST_F(BonusStageTest, AnAxisSwipeStillAimsThePodAtTheCurrentSpeed) {
    openStage(Crystals::Cleared);
    swipeBy({50, 50});
    // The length of 200 has no influence: the speed is still the 100 of the first swipe, and only
    // the direction changes.
    swipeBy({0, -200});  // straight below
    EXPECT_EQ(stage->steering.lastSector, 1);
    EXPECT_NEAR(stagePodVelocity().x, 0, 1e-3);
    EXPECT_NEAR(stagePodVelocity().y, -100, 1e-3);
}

TEST_F(BonusStageTest, CountdownEndsOnTheFirstFrameAfterTheTenthTick) {
    openStage();
    // With the frame run by openStage this makes 599 frames, one short of ten seconds, so nine
    // ticks have passed and the label shows 10 - 9 = 1.
    runFrames(60 * 10 - 2);
    EXPECT_EQ(stage->clock.secondsElapsed, 9);
    EXPECT_EQ(stage->nodes.countdownLabel->getString(), "1");
    // Waits for the tick instead of counting one more frame, because summed steps of 1/60 second
    // may reach ten seconds slightly late.
    while (stage->clock.secondsElapsed < 10) {
        EXPECT_FALSE(stage->clock.overlayShown);
        runFrames(1);
    }
    // The frame that makes the tenth tick does not open the overlay itself; the check for the end
    // sees the new value one frame later.
    EXPECT_FALSE(stage->clock.overlayShown);
    runFrames(1);
    EXPECT_TRUE(stage->clock.overlayShown);
    EXPECT_TRUE(stage->clock.ended);
    EXPECT_FALSE(stage->nodes.countdownLabel->isVisible());
    EXPECT_EQ(stage->nodes.background->getColor(), BonusStage::kDimColor);
    // The overlay is beside the stage, not in it, so it is not dimmed.
    EXPECT_EQ(stage->nodes.endOverlay->getParent(), stage->getParent());
    // Touches no longer steer.
    const float speed = stage->steering.swipeSpeed;
    swipeBy({50, 50});
    EXPECT_EQ(stage->steering.swipeSpeed, speed);
    EXPECT_EQ(stagePodVelocity(), eng::Vec2(0, 0));
}

TEST_F(BonusStageTest, AllThirtyCrystalsCountUpToFifteenHundredIn150Frames) {
    openStage();
    // Collects by moving the pod onto each crystal for one frame. That takes 30 frames, half a
    // second, so the countdown cannot end meanwhile. A crystal picked up early through a neighbour
    // does no harm, since only the totals are checked: 30 x 50 = 1500.
    for (const auto& c : stage->nodes.crystalSprites) {
        c->stopAllActions();
        stagePod().setPosition(c->getPosition());
        runFrames(1);
    }
    EXPECT_EQ(stage->tally.crystalsCollected, 30);
    EXPECT_EQ(stage->tally.reward, 1500);
    EXPECT_EQ(stage->crystalsLeft(), 0);
    EXPECT_EQ(stage->nodes.collectedLabel->getString(), "Crystals Collected: 30");
    // Discards the sounds of the pick-ups, so the coins counted below come from the count-up
    // alone.
    audio.takeEffectNames();

    runToEnd();  // the overlay's frame already counts once
    // The display grows by 10 a frame: 1 + 148 frames give 1490, and the next one reaches 1500.
    // The five frames after that show that it stops there.
    runFrames(148);
    EXPECT_EQ(stage->tally.displayedReward, 1490);
    runFrames(1);
    EXPECT_EQ(stage->nodes.countLabel->getString(), "x 1500");
    runFrames(5);
    EXPECT_EQ(stage->nodes.countLabel->getString(), "x 1500");
    // A coin every 250 ms, not every frame: 150 frames of 1/60 s are 2.5 s.
    const auto effects = audio.takeEffectNames();
    const auto coins = std::count(effects.begin(), effects.end(), "coin.wav");
    // Ten coins fit into 2.5 seconds; one more or less is allowed for where the first and last
    // fall.
    EXPECT_GE(coins, 9);
    EXPECT_LE(coins, 11);
}

TEST_F(BonusStageTest, StageWithoutPickUpsShowsZeroAndPlaysNoCoin) {
    openStage(Crystals::Cleared);
    audio.takeEffectNames();
    runToEnd();
    runFrames(30);
    // Without winnings the label is a bare zero, not the "x " form used for a count.
    EXPECT_EQ(stage->nodes.countLabel->getString(), "0");
    const auto effects = audio.takeEffectNames();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "coin.wav"), 0);
    ASSERT_TRUE(press("BACK"));
    EXPECT_EQ(store->getInteger("bonusCrystal"), 0);
    // Shows that leaving writes the key even for a reward of zero, which the value by itself might
    // not prove.
    EXPECT_TRUE(store->has("bonusCrystal"));
}

TEST_F(BonusStageTest, CrystalBobbingIntoTheStoppedPodAfterTheEndStillPays) {
    openStage(Crystals::Cleared);
    runToEnd();
    eng::Sprite& crystal = *stage->nodes.crystalSprites[3];
    crystal.stopAllActions();
    // The overlay is already up here, so the reward below proves that pick-ups are still tested
    // after the end and that the count-up follows a reward which grows late.
    crystal.setPosition(stagePod().getPosition());
    runFrames(1);
    EXPECT_EQ(stage->tally.reward, 50);
    EXPECT_FALSE(stage->nodes.collectedLabel->isVisible());
    // A reward of 50 needs five steps of 10, so ten frames are ample.
    runFrames(10);
    EXPECT_EQ(stage->nodes.countLabel->getString(), "x 50");
}

TEST_F(BonusStageTest, PodBeyondTwoEdgesIsPulledBackOneEdgeAFrame) {
    openStage(Crystals::Cleared);
    stagePod().getPhysicsBody()->setVelocity({100, 100});
    // Past the right and the top edge at once. The first frame corrects x alone, to 960 - 10 =
    // 950, and stops the pod; y has to wait for the second frame, which sets it to 640 - 10 = 630.
    stagePod().setPosition(1000, 700);
    runFrames(1);
    EXPECT_FLOAT_EQ(stagePod().getPositionX(), 950);
    EXPECT_GT(stagePod().getPositionY(), 640);
    EXPECT_EQ(stagePodVelocity(), eng::Vec2(0, 0));
    runFrames(1);
    EXPECT_FLOAT_EQ(stagePod().getPositionY(), 630);
}

// A battle set up and started, then covered by the stage as the portal covers it.
class BonusOverBattle : public BonusStageTest {
protected:
    // Normally the battle is the bottom scene. With beneathBattle given, that scene lies under it,
    // so a test can tell one pop from two by the size of the stack.
    void openOverBattle(eng::ScenePtr beneathBattle = nullptr) {
        if (beneathBattle) {
            director->runWithScene(std::move(beneathBattle));
            director->pushScene(HelloWorld::createScene());
        } else {
            director->runWithScene(HelloWorld::createScene());
        }
        runFrames(1);
        battle = running<HelloWorld>();
        ASSERT_NE(battle, nullptr);
        startByTap();
        runSeconds(1);
        // Puts the director back to normal speed whatever the battle set, so that the one-second
        // transition is sure to end within the 1.1 seconds run below.
        director->setTimeScale(1);
        director->pushScene(BonusStage::createScene(), eng::Transition::turnOffTiles(1));
        runFrames(1);
        ASSERT_EQ(director->runningTransition(), eng::TransitionKind::TurnOffTiles);
        runSeconds(1.1);
        ASSERT_EQ(director->runningTransition(), eng::TransitionKind::None);
        stage = running<BonusStage>();
        ASSERT_NE(stage, nullptr);
    }
};

TEST_F(BonusOverBattle, BackDuringTheCountUpLeavesTheFullRewardToTheSameBattle) {
    openOverBattle();
    const int runScore = battle->progress.runScore;
    const int wave = battle->progress.waveNumber;
    const eng::Vec2 podAt = pod().getPosition();
    // Kept to show that the covered battle does not move its spawn schedule on.
    const double spawnGate = battle->battleMonsters.spawnState().gates[0].nextSpawnTime;

    clearCrystals();
    // Four crystals are worth 200. The check below asks for at least that much, because the stage
    // has already run for over a second with its crystals scattered and the pod may have met some.
    for (int i = 0; i < 4; ++i) {
        stage->nodes.crystalSprites[static_cast<size_t>(i)]->stopAllActions();
        stage->nodes.crystalSprites[static_cast<size_t>(i)]->setPosition(stagePod().getPosition());
    }
    runFrames(1);
    runToEnd();
    // Together with the overlay's own frame the display is at 40, well under 200, so BACK
    // interrupts the count-up.
    runFrames(3);
    const int reward = stage->tally.reward;
    ASSERT_GE(reward, 200);
    ASSERT_LT(stage->tally.displayedReward, reward);
    audio.takeEffectNames();

    ASSERT_TRUE(press("BACK"));
    // The store gets the whole reward at the press, not the part shown so far.
    EXPECT_EQ(store->getInteger("bonusCrystal"), reward);
    const auto effects = audio.takeEffectNames();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "button.wav"), effects.end());

    runFrames(1);  // the pop; the battle's frame loop takes the winnings on it
    ASSERT_EQ(director->sceneStack().size(), 1u);
    EXPECT_EQ(running<HelloWorld>(), battle);
    EXPECT_EQ(battle->progress.runScore, runScore + reward);
    EXPECT_EQ(store->getInteger("bonusCrystal"), 0);
    EXPECT_EQ(battle->progress.waveNumber, wave);
    EXPECT_EQ(battle->battleMonsters.spawnState().gates[0].nextSpawnTime, spawnGate);
    // Covered, the battle's world stood still: the pod is where it was left.
    EXPECT_NEAR(pod().getPositionX(), podAt.x, 500.0f / 60.0f + 0.01f);
    // The battle has run one frame since the pop, and at the top speed of 500 that moves the pod
    // 500 / 60, about 8.3.
    EXPECT_NEAR(pod().getPositionY(), podAt.y, 500.0f / 60.0f + 0.01f);
}

TEST_F(BonusOverBattle, TwoBackPressesInOneFrameLeaveOnce) {
    openOverBattle(eng::Scene::create());
    runToEnd();
    const eng::Rect box = stage->nodes.backItem->getWorldBoundingBox();
    // Both taps are queued before a frame runs, at a position read beforehand. If each popped a
    // scene, the battle would go too and one scene would remain instead of two.
    for (int i = 0; i < 2; ++i) tap(box.midX(), box.midY());
    runFrames(3);
    ASSERT_EQ(director->sceneStack().size(), 2u);
    EXPECT_EQ(running<HelloWorld>(), battle);
}

TEST_F(BonusOverBattle, TheStartChoiceOpensTheStageOverAFreshBattleWithTheTiles) {
    ASSERT_TRUE(openScreen(*director, "bonus"));
    runFrames(1);
    ASSERT_EQ(director->sceneStack().size(), 2u);
    EXPECT_EQ(director->runningTransition(), eng::TransitionKind::TurnOffTiles);
    EXPECT_NE(running<BonusStage>(), nullptr);
    runSeconds(1.1);
    EXPECT_EQ(director->runningTransition(), eng::TransitionKind::None);
}

TEST_F(BonusStageTest, WinningsAreCommittedWhenLeaving) {
    // The process id in the name keeps test runs that go on at the same time off each other's
    // file.
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("podstorm_bonus_commit_" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(path);
    store = eng::KeyValueStore::open(path.string());
    // The assignment above releases the fixture's former store, so the director needs the new
    // pointer before any scene uses it.
    director->setStore(store.get());
    openStage(Crystals::Cleared);
    stage->nodes.crystalSprites[0]->stopAllActions();
    stage->nodes.crystalSprites[0]->setPosition(stagePod().getPosition());
    runFrames(1);
    runToEnd();
    ASSERT_TRUE(press("BACK"));
    // The file as the next run would find it, read beside the store that still holds it.
    std::string error;
    const auto onDisk = eng::KeyValueStore::openForReading(path.string(), error);
    ASSERT_NE(onDisk, nullptr) << error;
    EXPECT_EQ(onDisk->getInteger("bonusCrystal"), 50);
    // The director goes first because it holds a plain pointer to the store. Only then is the
    // store closed and its file deleted; removing a lock file that does not exist is no error.
    director.reset();
    store.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".lock");
}

}  // namespace
