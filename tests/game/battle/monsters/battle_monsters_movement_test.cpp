/*
 * Spawns chasing monsters at known distances from the pod and checks where they are after a set
 * time. A chase is made of straight legs, each timed by distance over speed, so the tests pick
 * distances that put the end of a leg where they need it. Changes to the pod or the game-over flag
 * are made in the middle of a leg to show that they count only when the next one would begin.
 */
#include <gtest/gtest.h>

#include "battle_monsters_fixture.h"

namespace {

class MonsterMovementTest : public MonsterStageTest {
protected:
    // A medium monster (zone 1: 70 points a second) placed `offset` from the pod.
    eng::Sprite* mediumAt(eng::Vec2 offset) {
        // A due time of 0 has already passed, so the spawn interval cannot refuse this monster.
        monsters.spawnState().gate(MonsterKindId::Medium).nextSpawnTime = 0;
        return monsters.spawnMonster(MonsterKindId::Medium, pod->getPosition() + offset, MoveMode::Chase);
    }
};

TEST_F(MonsterMovementTest, EachLegAimsAtWhereThePodWasWhenItBegan) {
    startBattle(1, 3);
    const eng::Vec2 start = pod->getPosition();
    eng::Sprite* m = mediumAt({-140, 0});  // a 2 s leg
    runSeconds(1);
    movePod(start + eng::Vec2{0, 70});
    runSeconds(0.5);
    EXPECT_NEAR(m->getPosition().y, start.y, 0.01f) << "no steering within a leg";
    // Takes the total to 2 s and one frame, just past the end of the first leg at 140 / 70 = 2 s.
    runSeconds(0.5 + 1.0 / 60);
    EXPECT_NEAR(m->getPosition().x, start.x, 0.5f);
    // The next leg heads for the pod's new place, turned to face it.
    runSeconds(0.5);
    // Half a second at 70 points a second is about 35 points, so 20 leaves room for the frames
    // lost around the change of leg.
    EXPECT_GT(m->getPosition().y, start.y + 20);
    EXPECT_NEAR(m->getPosition().x, start.x, 0.5f);
    EXPECT_NEAR(m->getRotation(), -90.0f, 1e-3f) << "straight up";
    EXPECT_NE(m->getActionByTag(BattleMonsters::kMoveTag), nullptr);
}

TEST_F(MonsterMovementTest, AfterGameOverMonstersFinishTheirLegAndStop) {
    startBattle(1, 3);
    const eng::Vec2 start = pod->getPosition();
    eng::Sprite* m = mediumAt({-140, 0});
    runSeconds(1);
    clockState.gameOver = true;
    // The pod leaves the spot the current leg aims at, so a further leg would carry the monster
    // away from `start` and fail the checks.
    movePod(start + eng::Vec2{200, 200});
    runSeconds(1.5);
    EXPECT_NEAR(m->getPosition().x, start.x, 0.5f);
    EXPECT_NEAR(m->getPosition().y, start.y, 0.5f);
    EXPECT_EQ(m->getActionByTag(BattleMonsters::kMoveTag), nullptr);
    runSeconds(2);
    EXPECT_NEAR(m->getPosition().x, start.x, 0.5f);
}

TEST_F(MonsterMovementTest, LegsUseTheKindsZoneSpeed) {
    struct Case {
        int zone;
        MonsterKindId id;
        float speed;
    };
    const Case cases[] = {{1, MonsterKindId::Medium, 70},
                          {3, MonsterKindId::Medium, 180},
                          {2, MonsterKindId::Big, 80},
                          {4, MonsterKindId::Ranged, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(monsterKindKey(c.id));
        for (MonsterKind& k : kinds) {
            // The layer shares ownership of the sprites, so they are taken off it before the reset
            // below drops the list's share.
            for (auto& m : k.monsters) m->removeFromParent();
            k = {};
        }
        startBattle(c.zone, 9);
        // From 600 points away even the fastest case, 190 a second, needs over 3 s, so the one
        // second measured lies within the first leg.
        const eng::Vec2 from = pod->getPosition() + eng::Vec2{-600, 0};
        eng::Sprite* m = monsters.spawnMonster(c.id, from, MoveMode::Chase);
        ASSERT_NE(m, nullptr);
        runSeconds(1);
        EXPECT_NEAR(m->getPosition().x - from.x, c.speed, 0.05f * c.speed);
    }
}

}  // namespace
