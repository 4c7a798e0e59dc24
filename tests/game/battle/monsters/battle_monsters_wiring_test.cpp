/*
 * Opens a battle, lets its frame loop run and checks what the monster passes did, either in a
 * freshly recorded snapshot or directly in the battle's fields. The tests share an order: set the
 * tutorial flags, open the battle, then tap to start it. After that a test forces the situation it
 * needs, such as wave 10 or a monster at a known distance, and runs just enough frames for the
 * loop to react.
 */
#include <gtest/gtest.h>

#include "game/battle/battle_fixture.h"
#include "game/progress/progress_keys.h"

// The monster passes inside a running battle: where the frame loop calls them and what the
// snapshot shows of them.
namespace {

class BattleMonstersWiring : public BattleFixture {
protected:
    // Records a new snapshot on each call, so the value is current even right after a direct
    // change. A path missing from the snapshot throws instead of reading as zero.
    double state(const std::string& path) {
        StateRecorder r;
        battle->visitState(r);
        return r.values.at(path);
    }
    void noHintCards() {
        for (auto key : {keys::kTutorial1, keys::kTutorial2, keys::kTutorial3})
            store->setBool(std::string(key), true);
    }
};

TEST_F(BattleMonstersWiring, SpawningWaitsForTheFirstTapThenFollowsTheSchedule) {
    noHintCards();
    openBattle();
    runFrames(30);
    EXPECT_EQ(state("kinds.small.spawnCount"), 0) << "nothing moves before the first tap";
    startByTap();
    runFrames(5);
    EXPECT_EQ(state("kinds.small.spawnCount"), 5);
    EXPECT_EQ(state("kinds.small.alive"), 5);
    EXPECT_EQ(state("kinds.medium.spawnCount"), 0) << "wave 1";
    EXPECT_EQ(state("sproutSize"), 5);
    // The first five came within five frames. At 60 frames a second 4.1 seconds are about 246
    // frames, so a total of 10 shows that a timed gate, not the frame count, releases the second
    // five.
    runSeconds(4.1);
    EXPECT_EQ(state("kinds.small.spawnCount"), 10);
}

TEST_F(BattleMonstersWiring, BossWaveLaunchesOneCarrierAndStopsTheSpawners) {
    noHintCards();
    openBattle();
    startByTap();
    battle->progress.waveNumber = 10;
    // Read after the wave is set and before another frame runs, so any small monster added during
    // the boss wave would break the comparison below.
    const int smallBefore = battle->smallMonsters.spawnCount;
    runSeconds(2);
    EXPECT_EQ(state("kinds.carrierBoss.spawnCount"), 1);
    EXPECT_TRUE(battle->progress.bossFightActive);
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
    EXPECT_EQ(battle->smallMonsters.spawnCount, smallBefore);
}

TEST_F(BattleMonstersWiring, CompletedZoneLaunchesNoCarrier) {
    noHintCards();
    openBattle();
    startByTap();
    battle->progress.waveNumber = 10;
    // The one difference from the boss wave test in the setup: wave 10 alone would launch the
    // carrier.
    battle->progress.zoneComplete = true;
    runSeconds(1);
    EXPECT_EQ(state("kinds.carrierBoss.spawnCount"), 0);
    EXPECT_FALSE(battle->progress.bossFightActive);
}

TEST_F(BattleMonstersWiring, MonsterShotsReachingThePodAreDetectedEveryFrame) {
    noHintCards();
    openBattle();
    startByTap();
    const eng::Vec2 podAt = pod().getPosition();
    // A next spawn time of zero is already past, so the schedule does not hold back the ranged
    // monster requested below.
    battle->battleMonsters.spawnState().gate(MonsterKindId::Ranged).nextSpawnTime = 0;
    ASSERT_NE(battle->spawnMonster(MonsterKindId::Ranged, podAt + eng::Vec2{-200, 0}, MoveMode::Chase),
              nullptr);
    ASSERT_NE(battle->spawnMonster2(0, podAt + eng::Vec2{0, 200}), nullptr);
    // The pod keeps still: the first tap's push is taken back.
    pod().getPhysicsBody()->setVelocity({0, 0});
    pod().setPosition(podAt);
    runFrames(1);
    EXPECT_EQ(battle->battleMonsters.shots(MonsterShotId::Ranged).shotCounter, 1) << "the attack pass runs";
    EXPECT_EQ(battle->battleMonsters.shots(MonsterShotId::SmallBoss).shotCounter, 1);
    // The two monsters stand 200 to the left of the pod and 200 above it; this leaves a shot from
    // each the time to cross that distance.
    runSeconds(2.5);
    EXPECT_EQ(state("podHitDetected"), 2);
    EXPECT_EQ(state("monsterShots.ranged"), 1);
}

TEST_F(BattleMonstersWiring, CarrierOverThePodIsDetectedAndStopsIt) {
    noHintCards();
    openBattle();
    startByTap();
    battle->progress.waveNumber = 10;
    runFrames(1);
    ASSERT_EQ(battle->carrierBosses.monsters.size(), 1u);
    auto& carrier = *battle->carrierBosses.monsters[0];
    // Without this the carrier's own movement could take it off the pod before the overlap is
    // tested.
    carrier.stopAllActions();
    battle->carrierBosses.actionTimes[0] = 1e15;  // no small bosses pushing the pod about
    carrier.setPosition(pod().getPosition());
    runFrames(1);
    // A lower bound, because the overlap only has to be noticed; how often it is counted is left
    // open.
    EXPECT_GE(state("podHitDetected"), 1);
    EXPECT_EQ(podVelocity(), (eng::Vec2{0, 0}));
}

}  // namespace
