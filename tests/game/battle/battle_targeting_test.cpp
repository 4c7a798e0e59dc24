// Targeting and the shot gate: which monster is shot, and when nothing is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/battle/hud/tutorial_state.h"
#include "weapons_fixture.h"

namespace {

// The battle opens with the machine gun, id 1, in slot 1 and the rocket launcher, id 3, in slot 2.
// A test that needs other slots, or a fresh battle for each case, calls openWith again.
class Targeting : public WeaponsFixture {
protected:
    void SetUp() override { openWith({.equip1 = 1, .equip2 = 3}); }
};

TEST_F(Targeting, KindOrderWinsOverDistance) {
    // Nearest first: big, then small, then small boss at the rim.
    addMonster(MonsterKindId::Big, {0.1f, 0});
    eng::Sprite* small = addMonster(MonsterKindId::Small, {0, 0.4f});
    eng::Sprite* boss = addMonster(MonsterKindId::SmallBoss, {-0.8f, 0});
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(lastTargetKind(), "zone1_monster_small_boss");
    // A monster's tag is its index in its kind's hitPoints, so zeroing that entry takes it out of
    // targeting while its sprite stays in place. The next pass then has to fall through to the
    // next kind.
    battle->smallBosses.hitPoints[static_cast<std::size_t>(boss->getTag())] = 0;
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(lastTargetKind(), "zone1_monster_small");
    battle->smallMonsters.hitPoints[static_cast<std::size_t>(small->getTag())] = 0;
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(lastTargetKind(), "zone1_monster_big");
}

TEST_F(Targeting, WithinAKindTheFirstInListOrderIsShot) {
    // The farther monster goes in first and so gets tag 0. Picking by distance would choose the
    // one at 0.1, with tag 1, and fail the check below.
    addMonster(MonsterKindId::Medium, {0.9f, 0});
    addMonster(MonsterKindId::Medium, {0.1f, 0});
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(battle->weapons.lastTarget->tag, 0);
}

TEST_F(Targeting, MonstersThatMayNotBeShot) {
    struct Case {
        const char* what;
        MonsterKindId kind;
        // Runs after the monster has been added, so a case alters a monster that is already in its
        // kind's list.
        std::function<void(eng::Sprite&)> change;
        float hitPoints;
        bool shot;
    };
    const Case cases[] = {
        {"in range", MonsterKindId::Small, [](eng::Sprite&) {}, 1, true},
        {"no hit points left", MonsterKindId::Small, [](eng::Sprite&) {}, 0, false},
        {"below zero", MonsterKindId::Ranged, [](eng::Sprite&) {}, -3, false},
        {"invisible small", MonsterKindId::Small, [](eng::Sprite& m) { m.setVisible(false); }, 1, false},
        {"invisible miner", MonsterKindId::CrystalMiner, [](eng::Sprite& m) { m.setVisible(false); }, 1,
         false},
        // Only the small kind and the miners are tested for visibility.
        {"invisible medium", MonsterKindId::Medium, [](eng::Sprite& m) { m.setVisible(false); }, 1, true},
        {"out of range", MonsterKindId::Big,
         [&](eng::Sprite& m) {
             m.setPosition(pod().getPosition() + eng::Vec2{3 * radius(), 0});
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new battle for each case keeps the monsters, ammunition and last target of the case
        // before from deciding this one.
        openWith({.equip1 = 1});
        eng::Sprite* m = addMonster(c.kind, {0.3f, 0}, c.hitPoints);
        c.change(*m);
        const int ammo = battle->weapons.slot1Ammo;
        EXPECT_EQ(targetOnce(), c.shot);
        EXPECT_EQ(battle->weapons.slot1Ammo, c.shot ? ammo - 1 : ammo);
        EXPECT_EQ(battle->weapons.lastTarget.has_value(), c.shot);
    }
}

TEST_F(Targeting, AMonsterOutsideTheArenaIsNeverShotEvenInRange) {
    // Put the pod at the arena's left edge, with a monster just outside it but inside the radius.
    pod().setPosition(battle->arena.rect.minX() + 2, pod().getPositionY());
    // The attack radius has a position of its own, so it is moved by hand; left behind, it would
    // no longer be centred on the pod.
    battle->pod.attackRadius->setPosition(pod().getPosition());
    addMonster(MonsterKindId::SmallBoss, {-0.3f, 0});
    EXPECT_FALSE(targetOnce());
    // The first monster, tag 0, stays in the list ahead of this one. A shot at tag 1 shows that a
    // monster outside the arena is passed over and does not end the search.
    addMonster(MonsterKindId::SmallBoss, {0.3f, 0});
    EXPECT_TRUE(targetOnce());
    EXPECT_EQ(battle->weapons.lastTarget->tag, 1);
}

TEST_F(Targeting, AtMostOneShotAFrame) {
    addMonster(MonsterKindId::SmallBoss, {0.2f, 0});
    addMonster(MonsterKindId::Small, {0.3f, 0});
    addMonster(MonsterKindId::Big, {0.4f, 0});
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(battle->weapons.slot1Ammo, 99);
    EXPECT_EQ(battle->shots.mgProjectiles.size(), 1u);
}

TEST_F(Targeting, TheTurretTurnsTowardTheTarget) {
    struct Case {
        eng::Vec2 offset;
        float rotation;
    };
    // The rotation is minus the angle of the offset: {0, 0.5} lies at 90 degrees and gives -90.
    // Straight left gives -180 and not 180, because the range is open at its top.
    for (const Case c : {Case{{0.5f, 0}, 0}, Case{{0, 0.5f}, -90}, Case{{-0.5f, 0}, -180},
                         Case{{0, -0.5f}, 90}, Case{{0.3f, 0.3f}, -45}}) {
        SCOPED_TRACE(c.rotation);
        openWith({.equip1 = 1});
        battle->pod.turret->setRotation(350);  // kept in [-180, 180) while turning
        addMonster(MonsterKindId::Medium, c.offset);
        ASSERT_TRUE(targetOnce());
        EXPECT_NEAR(battle->pod.turret->getRotation(), c.rotation, 0.01f);
    }
}

TEST_F(Targeting, BothSlotsEmptyNoShotAndNoTurn) {
    battle->weapons.slot1Ammo = 0;
    battle->weapons.slot2Ammo = 0;
    // A value to recognise afterwards: turning toward the monster at {0, 0.5} would change 12 to
    // -90.
    battle->pod.turret->setRotation(12);
    addMonster(MonsterKindId::Small, {0, 0.5f});
    const double due = battle->weapons.nextFireTime;
    EXPECT_FALSE(targetOnce());
    EXPECT_FLOAT_EQ(battle->pod.turret->getRotation(), 12);
    EXPECT_EQ(battle->weapons.weaponInUse, 1);
    EXPECT_EQ(battle->weapons.nextFireTime, due);
    EXPECT_TRUE(battle->shots.mgProjectiles.empty());
}

TEST_F(Targeting, AnEmptySlotSwitchesBeforeTheCoolDownIsTested) {
    battle->weapons.slot1Ammo = 0;
    battle->weapons.slot2Ammo = 5;
    battle->weapons.nextFireTime = battle->clock.nowMs + 1000;  // still cooling down
    addMonster(MonsterKindId::Small, {0, 0.5f});
    // Called directly so that the clock stays inside the cool-down; targetOnce() gets past it, as
    // the shot further down shows.
    battle->checkEnemiesWithinRadius();
    EXPECT_EQ(battle->weapons.weaponInUse, 3);
    EXPECT_EQ(battle->weapons.slot2Ammo, 5);  // switched, not fired
    EXPECT_TRUE(battle->shots.rocketProjectiles.empty());
    // Once the cool-down has passed, the rocket leaves and slot 2 pays for it.
    ASSERT_TRUE(targetOnce());
    EXPECT_EQ(battle->weapons.slot2Ammo, 4);
    EXPECT_EQ(battle->shots.rocketProjectiles.size(), 1u);
    EXPECT_EQ(battle->hud.mainAmmoLabel->getString(), "Ammo: 4");
}

TEST_F(Targeting, NoShotWhileAHintHoldsTheGame) {
    addMonster(MonsterKindId::Small, {0, 0.5f});
    battle->tutorial.hintPause = true;
    EXPECT_FALSE(targetOnce());
    EXPECT_EQ(battle->weapons.slot1Ammo, 100);
    battle->tutorial.hintPause = false;
    // The same monster is shot as soon as the flag clears, so the hint alone held the shot back.
    EXPECT_TRUE(targetOnce());
}

TEST_F(Targeting, ACoolDownIsStrictlyPastItsTime) {
    addMonster(MonsterKindId::Small, {0, 0.5f});
    ASSERT_TRUE(targetOnce());
    const double due = battle->weapons.nextFireTime;
    EXPECT_DOUBLE_EQ(due, battle->clock.nowMs + 400);  // MG at rank 0
    // Exactly at the due time there is no shot and the ammunition stays at 99; half a millisecond
    // later it drops to 98.
    battle->clock.nowMs = due;
    battle->checkEnemiesWithinRadius();
    EXPECT_EQ(battle->weapons.slot1Ammo, 99);
    battle->clock.nowMs = due + 0.5;
    battle->checkEnemiesWithinRadius();
    EXPECT_EQ(battle->weapons.slot1Ammo, 98);
}

}  // namespace
