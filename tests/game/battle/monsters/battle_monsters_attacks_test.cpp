/*
 * Steps monsters and their shots through simulated frames and checks who attacks, when, and what a
 * shot does to the pod. A test puts the attack pass or the hit check into everyFrame, and
 * runFrames and runSeconds then repeat it as the clock advances. A monster's tag indexes its
 * kind's actionTimes, the clock time from which it may fire again. A ranged shot waits hidden,
 * flies to where the pod was at launch, fades there and is parked out of view; it can hit while it
 * is shown and has hit points left. Carrier launches and spent shells are timed in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_monsters_fixture.h"
#include "engine/physics/physics_body.h"

namespace {

class MonsterAttackTest : public MonsterStageTest {
protected:
    eng::Sprite* rangedAt(eng::Vec2 p) {
        // Clearing the next spawn time lets a test place several ranged monsters at once without
        // waiting between spawns.
        monsters.spawnState().gate(MonsterKindId::Ranged).nextSpawnTime = 0;
        return monsters.spawnMonster(MonsterKindId::Ranged, p, MoveMode::Chase);
    }
    // A carrier held in place, so only its launches matter.
    eng::Sprite* carrierAt(eng::Vec2 p) {
        eng::Sprite* carrier = monsters.spawnBoss(p);
        carrier->stopActionByTag(BattleMonsters::kMoveTag);
        return carrier;
    }
    MonsterShotKind& rangedShots() { return monsters.shots(MonsterShotId::Ranged); }
    const std::string& frameOf(const eng::Sprite* s) { return s->getSpriteFrame()->name; }
    // The view is taken as a window-sized rectangle centred on the pod, so it moves with the pod.
    bool inView(eng::Vec2 p) const {
        const eng::Size win = director->getWinSize();
        const eng::Vec2 c = pod->getPosition();
        return eng::Rect{c.x - win.width / 2, c.y - win.height / 2, win.width, win.height}.containsPoint(p);
    }
};

TEST_F(MonsterAttackTest, OnlyOneRangedShotAFrameAndOnlyFromInsideTheArena) {
    startBattle(1, 8);
    // Spawned first, so it comes before the other two in the list. It must not use up the one shot
    // of the frame while it stands outside the arena.
    eng::Sprite* outside = rangedAt({-300, pod->getPositionY()});
    outside->stopActionByTag(BattleMonsters::kMoveTag);
    eng::Sprite* first = rangedAt(pod->getPosition() + eng::Vec2{-300, 0});
    eng::Sprite* second = rangedAt(pod->getPosition() + eng::Vec2{300, 0});
    MonsterKind& ranged = kind(MonsterKindId::Ranged);
    everyFrame = [&] { monsters.enemiesAttack(); };

    runFrames(1);
    ASSERT_EQ(rangedShots().shotCounter, 1);
    EXPECT_DOUBLE_EQ(ranged.actionTimes[static_cast<size_t>(first->getTag())], clockState.nowMs + 3000);
    // Still the value from before any shot, long past on the clock, so this monster is due and
    // fires on the next frame.
    EXPECT_DOUBLE_EQ(ranged.actionTimes[static_cast<size_t>(second->getTag())], 3);
    runFrames(1);
    EXPECT_EQ(rangedShots().shotCounter, 2);
    EXPECT_DOUBLE_EQ(ranged.actionTimes[static_cast<size_t>(second->getTag())], clockState.nowMs + 3000);
    runFrames(5);
    EXPECT_EQ(rangedShots().shotCounter, 2) << "the monster outside the arena waits";

    outside->setPosition(10, pod->getPositionY());
    runFrames(1);
    EXPECT_EQ(rangedShots().shotCounter, 3);
    EXPECT_GT(ranged.actionTimes[static_cast<size_t>(outside->getTag())], clockState.nowMs);

    // Each fires again 3 s after its own shot, still one a frame.
    runSeconds(2.85);
    // At 60 frames a second the three shots left on frames 1, 2 and 8. This is about frame 179,
    // just before the first repeat near frame 181; 0.1 s more reaches about frame 185, after two
    // repeats but before the third near frame 188.
    EXPECT_EQ(rangedShots().shotCounter, 3);
    runSeconds(0.1);
    EXPECT_EQ(rangedShots().shotCounter, 5);
}

TEST_F(MonsterAttackTest, ShooterStandsStillForTwoAndAHalfSecondsThenChasesAtItsFixedSpeed) {
    startBattle(4, 8);  // ranged monsters of zone 4 move at 190 before they fire
    eng::Sprite* shooter = rangedAt(pod->getPosition() + eng::Vec2{-500, 0});
    EXPECT_EQ(frameOf(shooter), "zone4_monster_medium_idle_1.png") << "looks like a medium monster";
    runSeconds(0.5);
    // One direct call instead of everyFrame, so there is a single shot to measure the standstill
    // from.
    monsters.enemiesAttack();
    const eng::Vec2 firedAt = shooter->getPosition();
    runFrames(1);
    // rfind with position 0 tests for a prefix, which leaves the number of the animation frame
    // open.
    EXPECT_EQ(frameOf(shooter).rfind("zone4_monster_ranged_firing_", 0), 0u) << frameOf(shooter);
    runSeconds(0.5);
    EXPECT_EQ(frameOf(shooter).rfind("zone4_monster_ranged_idle_", 0), 0u) << frameOf(shooter);
    runSeconds(1.9);  // 2.4 s after firing
    EXPECT_EQ(shooter->getPosition(), firedAt);
    runSeconds(1.1);  // 1 s of chase, give or take the frame it started on
    // About 3.5 s have passed since the shot, 2.5 of them standing still. 100 points in the
    // remaining second is the fixed chase speed; at the 190 of zone 4 it would be near 190. The
    // tolerance of 2 covers one frame of travel, about 1.7 points.
    EXPECT_NEAR(shooter->getPosition().x - firedAt.x, 100, 2);
    EXPECT_NEAR(shooter->getPosition().y, firedAt.y, 0.01f);
}

TEST_F(MonsterAttackTest, ShotIsHarmlessWhileHiddenAndEndsTheRunOnceShown) {
    startBattle(1, 8);
    const eng::Vec2 home = pod->getPosition();
    eng::Sprite* shooter = rangedAt(home + eng::Vec2{-300, 0});
    int hits = 0;
    everyFrame = [&] { hits += monsters.playerCollisionOnProjectile(MonsterShotId::Ranged); };
    monsters.enemiesAttack();
    ASSERT_EQ(rangedShots().shots.size(), 1u);
    const auto shot = rangedShots().shots[0];
    EXPECT_FALSE(shot->isVisible());
    EXPECT_FLOAT_EQ(shot->getScaleX(), kScaleX);

    // Sitting on the hidden shot does nothing.
    movePod(shot->getPosition());
    runSeconds(0.4);
    EXPECT_EQ(hits, 0);

    // Launched at 0.5 s toward where the pod is then; it reaches it in flight.
    movePod(home);
    runSeconds(0.15);
    EXPECT_TRUE(shot->isVisible());
    // The flight covers 300 points at 150 a second, so it lasts 2 s from its launch at 0.5 s. This
    // runs to 2.55 s, just past its end.
    runSeconds(2.0);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(monsters.podHitsDetected(), 1);
    EXPECT_EQ(rangedShots().hitPoints, std::vector<int>{0});
    runFrames(1);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_FALSE(inView(shot->getPosition()));
    runSeconds(1);
    EXPECT_EQ(hits, 1) << "a spent shot counts once";
    (void)shooter;
}

TEST_F(MonsterAttackTest, MissedShotStaysLethalWhileItFadesThenGoesAway) {
    startBattle(1, 8);
    const eng::Vec2 home = pod->getPosition();
    rangedAt(home + eng::Vec2{-300, 0});
    int hits = 0;
    everyFrame = [&] { hits += monsters.playerCollisionOnProjectile(MonsterShotId::Ranged); };
    monsters.enemiesAttack();
    const auto shot = rangedShots().shots[0];
    runSeconds(0.55);  // launched toward `home`, a 2 s flight at 150 points a second
    // The shot does not follow the pod: it keeps flying to the place where the pod was at launch.
    movePod(home + eng::Vec2{0, 300});
    runSeconds(2.1);
    EXPECT_EQ(hits, 0);
    ASSERT_TRUE(shot->isVisible());
    EXPECT_NEAR(shot->getPosition().distance(home), 0, 0.5f);
    EXPECT_LT(shot->getOpacity(), 255);

    movePod(home);
    runFrames(1);
    EXPECT_EQ(hits, 1);

    // A second shot that misses fades out, is hidden and parked off screen: harmless.
    monsters.spawnMonster_projectile(MonsterShotId::Ranged, kind(MonsterKindId::Ranged).monsters[0].get(),
                                     home + eng::Vec2{-300, 0});
    const auto second = rangedShots().shots[1];
    runSeconds(0.55);
    movePod(home + eng::Vec2{0, 300});
    runSeconds(2.6);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(inView(second->getPosition()));
    movePod(second->getPosition());
    runFrames(2);
    EXPECT_EQ(hits, 1);
    // The second shot still has its hit point, so it was being hidden that made it harmless under
    // the pod. The first is at 0 because it hit.
    EXPECT_EQ(rangedShots().hitPoints, (std::vector<int>{0, 1}));
}

TEST_F(MonsterAttackTest, CarrierLaunchesSmallBossesInBurstsByZone) {
    struct Case {
        int zone, burst;
        double gapMs, pauseMs;
    };
    const Case cases[] = {{1, 16, 490, 7750}, {4, 22, 460, 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Both zones run in one fixture, so the monsters of the case before leave the scene and
        // their kind's lists and counters are reset before the next battle starts.
        for (MonsterKind& k : kinds) {
            for (auto& m : k.monsters) m->removeFromParent();
            k = {};
        }
        startBattle(c.zone, 10);
        carrierAt(pod->getPosition() + eng::Vec2{0, 250});
        const MonsterKind& bosses = kind(MonsterKindId::SmallBoss);
        std::vector<double> launches, firstShots;
        everyFrame = [&] {
            monsters.enemiesAttack();
            if (static_cast<size_t>(bosses.spawnCount) > launches.size()) {
                launches.push_back(clockState.nowMs);
                firstShots.push_back(bosses.actionTimes.back());
            }
        };
        // The whole burst, the pause and the next burst's first launch, not its second.
        const double span = (c.burst - 1) * (c.gapMs + 1000.0 / 60) + c.pauseMs + 200;
        // For zone 1 this is 15 * 506.67 + 7750 + 200 = 15550 ms. The next burst opens by about
        // 15367 ms after the first launch, and its second launch cannot come before 15 * 490 +
        // 7750 + 490 = 15590 ms.
        runSeconds(span / 1000.0);
        // The callback refers to vectors that live for one pass of the loop, so it must be dropped
        // before they go.
        everyFrame = nullptr;

        ASSERT_EQ(launches.size(), static_cast<size_t>(c.burst + 1));
        for (size_t i = 1; i < launches.size(); ++i) {
            // Launch number `burst`, counted from 0, is the first of the next burst, so the gap
            // before it is the pause.
            const double wait = i == static_cast<size_t>(c.burst) ? c.pauseMs : c.gapMs;
            const double gap = launches[i] - launches[i - 1];
            EXPECT_GT(gap, wait - 1e-6) << i;
            // Launches happen on whole frames, so a gap may overrun its wait by up to one frame;
            // 1e-6 absorbs rounding.
            EXPECT_LE(gap, wait + 1000.0 / 60 + 1e-6) << i;
        }
        // Each small boss may shoot 2 to 5 s after its launch.
        for (size_t i = 0; i < launches.size(); ++i) {
            EXPECT_GE(firstShots[i], launches[i] + 2000 - 1);
            EXPECT_LT(firstShots[i], launches[i] + 5000);
        }
        // The count starts over with each burst, and one launch of the second burst has been made.
        EXPECT_EQ(monsters.spawnState().carrierSpawnCount, 1);
    }
    const auto log = eng::takeLogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "carrier spawn count 16"), log.end());
}

TEST_F(MonsterAttackTest, SmallBossesLaunchAndShootOneAFrame) {
    startBattle(1, 10);
    const eng::Vec2 at = pod->getPosition() + eng::Vec2{0, 250};
    ASSERT_NE(monsters.spawnMonster2(0, at), nullptr);
    EXPECT_EQ(monsters.spawnMonster2(0, at), nullptr) << "one launch a frame";
    runFrames(1);
    ASSERT_NE(monsters.spawnMonster2(0, at), nullptr);
    for (const auto& boss : kind(MonsterKindId::SmallBoss).monsters) {
        EXPECT_FLOAT_EQ(boss->getScaleX(), 0.5f * kScaleX);
        EXPECT_EQ(boss->getPhysicsBody()->getCollisionBitmask(), 10u);
    }
    MonsterShotKind& shots = monsters.shots(MonsterShotId::SmallBoss);
    everyFrame = [&] { monsters.enemiesAttack(); };
    runFrames(1);
    EXPECT_EQ(shots.shotCounter, 1);
    EXPECT_FLOAT_EQ(shots.shots[0]->getScaleX(), 0.5f * kScaleX);
    runFrames(1);
    EXPECT_EQ(shots.shotCounter, 2);
    // The two shots left one frame apart. 9.9 s after the second, neither boss is due again; 0.2 s
    // more is enough for both, still on separate frames.
    runSeconds(9.9);
    EXPECT_EQ(shots.shotCounter, 2) << "10 s between a small boss's shots";
    runSeconds(0.2);
    EXPECT_EQ(shots.shotCounter, 4);
}

TEST_F(MonsterAttackTest, SpentShellDropsFromTheTurretAndIsGoneAfterASecond) {
    startBattle(1, 1);
    // Moved off the pod's centre so that the position check below can tell the turret from the
    // pod.
    turret->setPosition(pod->getPosition() + eng::Vec2{5, 5});
    const size_t before = gameLayer->getChildren().size();
    monsters.fallingShell();
    ASSERT_EQ(gameLayer->getChildren().size(), before + 1);
    // Holding the shell here keeps the node alive after it leaves the layer, so its parent can
    // still be asked for at the end.
    eng::NodePtr shell;
    for (const auto& child : gameLayer->getChildren())
        if (child->getLocalZOrder() == BattleMonsters::kShellZ && child != turret) shell = child;
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->getPosition(), turret->getPosition());
    runSeconds(0.5);
    EXPECT_NE(shell->getPosition(), turret->getPosition());
    EXPECT_LE(std::abs(shell->getPositionX() - turret->getPositionX()), 0.05f * 960);
    EXPECT_EQ(shell->getParent(), gameLayer.get());
    runSeconds(0.55);
    EXPECT_EQ(shell->getParent(), nullptr);
}

}  // namespace
