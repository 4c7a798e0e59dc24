// Blast markers, the special blast, drops, pick-ups and supply crates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "battle_hits_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/physics/physics_world.h"
#include "game/battle/battle_style.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/special/special_laser_state.h"

namespace {

// Sets up situations in a running battle and checks what blasts, drops and crates do to it. A test
// puts monsters, blast markers or drops at chosen places, notes counters such as the run score,
// steps some frames and compares hit points, scores, ammunition, labels or stored parts. Some
// crate tests call the collision handler directly, while another lets the physics world find the
// contact. Where a test changes the stored zone or the store itself, it does so before starting a
// new battle.
class BattleBlasts : public BattleHitsFixture {};

// Both monsters stand in the same marker, yet the first frame hurts only the first and the second
// frame only the second.
TEST_F(BattleBlasts, ARocketMarkerHurtsOneMonsterAFrameEachOnce) {
    eng::Sprite* first = addMonster(MonsterKindId::Medium, kAside);
    eng::Sprite* second = addMonster(MonsterKindId::Medium, kAside);
    addShot(battle->shots.rocketBlasts, *first, 4.0f);
    // Five hit points each, the rocket's blast takes four.
    runFrames(1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, first), 1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, second), 5);
    runFrames(1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, second), 1);
    // Five more frames inside the marker: a second hit would take a monster from 1 to -3.
    runFrames(5);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, first), 1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, second), 1);
}

// A marker judges a monster once. Whoever was out of reach at that moment stays unhurt, even when
// it later stands right on the marker, and this holds for rocket and cannon markers alike.
TEST_F(BattleBlasts, AMonsterExaminedOutsideAMarkerIsNeverHitByIt) {
    struct Case {
        bool cannon;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.cannon ? "cannon" : "rocket");
        ShotLists::List& list = c.cannon ? battle->shots.cannonBlasts : battle->shots.rocketBlasts;
        eng::Sprite* monster = addMonster(MonsterKindId::Big, kAside);
        eng::Sprite* marker = addShot(list, *monster);
        marker->setPosition(monster->getPosition() + eng::Vec2{-500, 0});
        // This frame has to run before the move, while the two are 500 apart, so that the marker
        // examines the monster out of reach.
        runFrames(1);
        monster->setPosition(marker->getPosition());
        runFrames(3);
        EXPECT_EQ(hitPoints(MonsterKindId::Big, monster), 20);
        // Both lists are emptied so that the cannon case does not start with the rocket case's
        // marker or monster.
        list.clear();
        battle->bigMonsters.monsters.clear();
    }
}

TEST_F(BattleBlasts, ACannonKillStaysHiddenInItsListWithoutABody) {
    // Read before the monster is added, so an equal count at the end means that the dead one is
    // still listed but not counted as alive.
    const int alive = battle->battleMonsters.aliveCount(MonsterKindId::Small);
    eng::Sprite* monster = addMonster(MonsterKindId::Small, kAside);
    addShot(battle->shots.cannonBlasts, *monster, 3.0f);
    const int remaining = battle->progress.monstersRemaining;
    runFrames(1);
    EXPECT_LT(hitPoints(MonsterKindId::Small, monster), 1);
    EXPECT_EQ(battle->progress.monstersRemaining, remaining - 1);
    runFrames(60);
    EXPECT_TRUE(inPlay(MonsterKindId::Small, monster));
    EXPECT_FALSE(monster->isVisible());
    EXPECT_FALSE(monster->getPhysicsBody()->isInWorld());
    EXPECT_EQ(battle->battleMonsters.aliveCount(MonsterKindId::Small), alive);
}

TEST_F(BattleBlasts, ARocketBlastKillingAMinerStartsTheRain) {
    eng::Sprite* miner = addMonster(MonsterKindId::CrystalMiner, kAside);
    // One hit point left, so that a single blast kills the miner.
    hitPoints(MonsterKindId::CrystalMiner, miner) = 1;
    addShot(battle->shots.rocketBlasts, *miner, 3.0f);
    runFrames(1);
    EXPECT_TRUE(battle->crystalRain.active);
    EXPECT_EQ(battle->crystalMiners.killed, 1);
}

TEST_F(BattleBlasts, TheSpecialBlastKillsAllInReachWithoutCountingThem) {
    eng::Sprite* medium = addMonster(MonsterKindId::Medium, kAside);
    eng::Sprite* miner = addMonster(MonsterKindId::CrystalMiner, kAside);
    eng::Sprite* carrier = addMonster(MonsterKindId::CarrierBoss, kAside);
    eng::Sprite* far = addMonster(MonsterKindId::Medium, {-2000, 0});
    // Far above the 5 a medium monster starts with, so the fall to 0 in one frame shows that the
    // blast does not depend on the hit points left.
    hitPoints(MonsterKindId::Medium, medium) = 80;
    const int score = battle->progress.runScore;
    const int remaining = battle->progress.monstersRemaining;
    // The miner and the carrier stand at the same spot as the target and still survive, and the
    // far monster is out of reach. The kill adds 5 to the score but leaves monstersRemaining as it
    // was.
    battle->special_explode(medium);
    EXPECT_FLOAT_EQ(director->getTimeScale(), 0.5f);
    runFrames(1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, medium), 0);
    EXPECT_EQ(battle->progress.runScore, score + 5);
    EXPECT_EQ(battle->progress.monstersRemaining, remaining);
    EXPECT_GT(hitPoints(MonsterKindId::CrystalMiner, miner), 0);
    EXPECT_GT(hitPoints(MonsterKindId::CarrierBoss, carrier), 0);
    EXPECT_GT(hitPoints(MonsterKindId::Medium, far), 0);
    runSeconds(2.5);
    EXPECT_FALSE(battle->special.blastActive);
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
}

// While hintPause is set, special_explode has to leave everything alone: no sound, no slowed time
// and no active blast.
TEST_F(BattleBlasts, NoSpecialBlastWhileAHintHoldsTheGame) {
    eng::Sprite* medium = addMonster(MonsterKindId::Medium, kAside);
    battle->tutorial.hintPause = true;
    const size_t sounds = audio.effects().size();
    const float scale = director->getTimeScale();
    battle->special_explode(medium);
    EXPECT_EQ(audio.effects().size(), sounds);
    EXPECT_FLOAT_EQ(director->getTimeScale(), scale);
    EXPECT_FALSE(battle->special.blastActive);
}

class BattleDrops : public BattleHitsFixture {};

// A run score near the top of int (a hand-edited bonus, a `set`) stays there when kills and
// crystals add to it, instead of wrapping negative and banking nothing.
TEST_F(BattleBlasts, KillsAndCrystalsAddToARunScoreAtTheTopOfIntWithoutWrapping) {
    eng::Sprite* medium = addMonster(MonsterKindId::Medium, kAside);
    hitPoints(MonsterKindId::Medium, medium) = 80;
    // Room for only 3 more points: the kill's 5 would reach 2147483649, past the top of int, so
    // the score must stop at 2147483647.
    battle->progress.runScore = 2147483647 - 3;
    battle->special_explode(medium);
    runFrames(1);
    EXPECT_EQ(battle->progress.runScore, 2147483647) << "a kill worth 5";
    battle->dropCrystal2(pod().getPosition(), 0);
    battle->crystalRain.count = 0;
    battle->dropCrystal(pod().getPosition(), 0);
    runFrames(1);
    EXPECT_EQ(battle->progress.runScore, 2147483647) << "crystals worth 75";
    EXPECT_EQ(battle->hud.scoreLabel->getString(), "SCORE 2147483647");
}

TEST_F(BattleDrops, CrystalsAreWorthTwentyFiveAndFiftyWhenThePodFliesOverThem) {
    battle->dropCrystal2(pod().getPosition(), 0);
    battle->crystalRain.count = 0;
    battle->dropCrystal(pod().getPosition(), 0);
    // Noted after both drops, so the 75 checked below, 25 and 50 together, can only come from
    // picking them up.
    const int score = battle->progress.runScore;
    runFrames(1);
    EXPECT_EQ(battle->progress.runScore, score + 75);
    // Crystals that were picked up are hidden but keep their places in the lists, which is why the
    // next frame must not count them again.
    EXPECT_FALSE(battle->drops.killCrystals[0]->isVisible());
    EXPECT_FALSE(battle->drops.rainCrystals[0]->isVisible());
    EXPECT_EQ(battle->crystalRain.count, 1);
    runFrames(1);
    EXPECT_EQ(battle->progress.runScore, score + 75);  // a hidden drop is not picked up again
}

TEST_F(BattleDrops, APartGoesIntoTheStoreUnderTheZonesLevel) {
    struct Case {
        int zone;
        int level;
    };
    // In these cases the part's level is the zone plus one, held at 4: zone 1 gives 2, zone 3
    // gives 4, and zone 5 gives 4 as well.
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{5, 4}}) {
        SCOPED_TRACE(c.zone);
        store->setInteger(std::string(keys::kCurrentZone), c.zone);
        startBattle();
        battle->dropShipPart(pod().getPosition(), 0);
        ASSERT_EQ(battle->drops.partTypes.size(), 1u);
        // The drop chooses the part's type itself, so the test reads it back to build the store
        // key.
        const int type = battle->drops.partTypes[0];
        const std::string key = keys::shipPartKey(type, c.level);
        // Zones 3 and 5 both use level 4 and may hit the same key, so the check compares with the
        // count before the pick-up and not with 1.
        const int before = store->getInteger(key);
        runFrames(1);
        EXPECT_EQ(store->getInteger(key), before + 1);
        EXPECT_TRUE(battle->hud.shipPartLabel->isVisible());
        EXPECT_NE(battle->hud.shipPartLabel->getString().find("V" + std::to_string(c.level) + " ACQUIRED"),
                  std::string::npos);
    }
}

// Parts picked up together are saved together: one transaction at the end of the frame, with
// every part in it, instead of a disk sync for each.
TEST_F(BattleDrops, PartsPickedUpInOneFrameAreOneCommitHoldingAll) {
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("podstorm_parts_" + std::to_string(getpid()) + ".sqlite");
    // The counts on disk are compared exactly, so parts left in a file of the same name would
    // spoil them.
    std::filesystem::remove(path);
    store = eng::KeyValueStore::open(path.string());
    ASSERT_TRUE(store->isPersistent());
    // The director is given a plain pointer, so it must get the new store before the battle
    // starts.
    director->setStore(store.get());
    int commits = 0;
    store->setDurabilityHook([&] { ++commits; });
    startBattle();
    runFrames(2);
    for (int i = 0; i < 3; ++i) battle->dropShipPart(pod().getPosition(), 0);
    ASSERT_EQ(battle->drops.partTypes.size(), 3u);
    std::map<std::string, int> parts;  // zone 1 keeps version 2 parts
    // Drops may share a type, so the map counts them by key: types 1, 1 and 3 would give two
    // entries, with counts 2 and 1.
    for (int type : battle->drops.partTypes) ++parts[keys::shipPartKey(type, 2)];
    // Commits made while the battle started are forgotten here; only those of the pick-up frame
    // count.
    commits = 0;
    runFrames(1);
    EXPECT_EQ(commits, 1);
    std::string error;
    // Opening the file a second time reads what has really been written, not what the running
    // store holds in memory.
    const auto onDisk = eng::KeyValueStore::openForReading(path.string(), error);
    ASSERT_NE(onDisk, nullptr) << error;
    for (const auto& [key, count] : parts) EXPECT_EQ(onDisk->getInteger(key), count) << key;
    runFrames(3);
    EXPECT_EQ(commits, 1) << "frames without a pick-up committed";
    // Taken down in order of use: the director goes before the store it points to, and the store
    // before its files are removed.
    battle = nullptr;
    director.reset();
    store.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".lock");
}

TEST_F(BattleDrops, CratesRefillAboveCapacityAndOnlyTheFilledSlots) {
    struct Case {
        const char* what;
        int equip2;
        int inUse;  // 1 or 2
        int slot1Gain;
        int slot2Gain;
    };
    const Case cases[] = {
        {"slot 2 empty", 0, 1, 10, 0}, {"both slots", 2, 1, 10, 5}, {"slot 2 in use", 2, 2, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBattle();
        // Taken anew in each case, after startBattle, because the weapons belong to the battle
        // just started.
        WeaponState& w = battle->weapons;
        w.equip1 = 1;
        w.equip2 = c.equip2;
        w.weaponInUse = c.inUse == 1 ? w.equip1 : w.equip2;
        w.slot1.capacity = 100;
        w.slot1Ammo = 100;
        w.slot2.capacity = c.equip2 > 0 ? 50 : 0;
        w.slot2Ammo = c.equip2 > 0 ? 50 : 0;
        // Starting from 0, the total afterwards is exactly what the crates brought: 100 with slot
        // 2 empty, otherwise 150.
        w.totalAmmo = 0;
        w.lowAmmoWarned = true;
        for (int crate = 0; crate < 10; ++crate) {
            eng::Sprite* made = battle->spawnCrate(battle->drops.crates, "ammo_machinegun_1.png",
                                                   "ammo_machinegun", type_code::kSupplyCrate);
            // No frame runs in this loop, so the handler itself has to update the ammunition, the
            // label and the warning.
            battle->mgCrateCollision(made->getPhysicsBody());
            EXPECT_EQ(made->getParent(), nullptr);
        }
        // With both slots filled, ten crates take slot 1 from 100 to 200 and slot 2 from 50 to
        // 100, past their capacities. Which weapon is in use changes only the number shown, not
        // the refill.
        EXPECT_EQ(w.slot1Ammo, 100 + 10 * c.slot1Gain);
        EXPECT_EQ(w.slot2Ammo, (c.equip2 > 0 ? 50 : 0) + 10 * c.slot2Gain);
        EXPECT_EQ(w.totalAmmo, 10 * (c.slot1Gain + c.slot2Gain));
        EXPECT_FALSE(w.lowAmmoWarned);
        const int shown = c.inUse == 1 ? w.slot1Ammo : w.slot2Ammo;
        EXPECT_EQ(battle->hud.mainAmmoLabel->getString(), "AMMO: " + std::to_string(shown));
    }
}

// A crate's refill ends the low-ammunition warning as the ammunition item's does: sign, label
// and the weapon icon's red flash, mid-flash.
TEST_F(BattleDrops, ACrateEndsTheLowAmmunitionWarningAndTheIconsFlash) {
    WeaponState& w = battle->weapons;
    w.slot1.capacity = 100;
    w.slot1Ammo = 3;
    w.totalAmmo = 1000;  // so low that the next frame warns
    runFrames(1);
    ASSERT_TRUE(w.lowAmmoWarned);
    runFrames(3);  // mid-flash: both are tinted towards red
    // Makes sure that the flash is under way; otherwise the white icon expected at the end would
    // prove nothing.
    ASSERT_NE(battle->hud.mainWeaponIcon->getColor(), eng::colors::white);

    eng::Sprite* crate = battle->spawnCrate(battle->drops.crates, "ammo_machinegun_1.png", "ammo_machinegun",
                                            type_code::kSupplyCrate);
    battle->mgCrateCollision(crate->getPhysicsBody());
    EXPECT_FALSE(w.lowAmmoWarned);
    runSeconds(2);  // a flash left running would tint them again
    EXPECT_FALSE(battle->hud.lowAmmoSign->isVisible());
    EXPECT_EQ(battle->hud.mainWeaponIcon->getColor(), eng::colors::white);
    // The colour alone could be caught at a white moment of the flash; having no running action
    // shows that it has stopped.
    EXPECT_EQ(battle->hud.mainWeaponIcon->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(battle->hud.mainAmmoLabel->getColor(), battle_style::kTextColour);
    EXPECT_EQ(battle->hud.mainAmmoLabel->getNumberOfRunningActions(), 0u);
}

TEST_F(BattleDrops, ThePodTouchingACrateInTheWorldPicksItUpOnce) {
    battle->weapons.slot1.capacity = 100;
    battle->weapons.slot1Ammo = 0;
    eng::Sprite* crate = battle->spawnCrate(battle->drops.crates, "ammo_machinegun_1.png", "ammo_machinegun",
                                            type_code::kSupplyCrate);
    const auto held = keep(crate);
    // A movement still running would carry the crate away from the pod again after it is placed
    // there.
    crate->stopAllActions();
    crate->setPosition(pod().getPosition());
    runFrames(3);
    // The crate lies on the pod for up to three frames, yet brings 10 rounds and not 20 or 30.
    EXPECT_EQ(battle->weapons.slot1Ammo, 10);
    EXPECT_EQ(crate->getParent(), nullptr);
    EXPECT_FALSE(crate->getPhysicsBody()->isInWorld());
}

TEST_F(BattleDrops, CratesComeEveryThreeToFiveSecondsFromOutsideTheArena) {
    battle->drops.nextCrateTime = 0;
    // Keeps the pod from being hurt, so that the run lasts the twenty seconds.
    battle->setVulnerable(false);
    runSeconds(20.5);
    const size_t made = battle->drops.crates.size();
    // Crates 5 seconds apart come at least 4 times in 20.5 seconds, at 5, 10, 15 and 20; crates 3
    // seconds apart come at most 7 times, from 0 to 18.
    EXPECT_GE(made, 4u);
    EXPECT_LE(made, 7u);
    const eng::Rect arena = battle->arena.rect;
    const eng::Sprite& newest = *battle->drops.crates.back();
    // Fails only for a crate resting inside the arena; one that is inside but still moving passes.
    EXPECT_FALSE(arena.containsPoint(newest.getPosition()) && newest.getNumberOfRunningActions() == 0);
}

}  // namespace
