/*
 * Checks the number tables that the battle's monsters are built from. `makeMonsterRoster` turns a
 * zone into one set of stats per kind, looked up by `kindIndex`, and separate functions give the
 * shot stats, the small monsters' burst size and the carrier's rhythm. Nothing here needs a scene
 * or a clock. The burst size is the one value with a memory: each call takes the size from the
 * call before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/monsters/monster_roster.h"

namespace {

// The result points into `r`, so the roster has to outlive it. A temporary roster will do only
// when the stat is read in the same expression.
const MonsterStats& of(const MonsterRoster& r, MonsterKindId id) { return r[kindIndex(id)]; }

// Rows are filled by position, so a field added or moved here shifts the values in the table
// below. Zone 2 reads as small speed 155, medium 30 hit points and speed 125, big 65 and 80, and
// so on.
struct ZoneRow {
    int zone;
    int smallSpeed;
    // Hit points and speeds rise by a fixed step per zone. The medium kind gains 25 hit points
    // each time, so zone 3 has 5 + 2 * 25 = 55.
    int mediumHp, mediumSpeed;
    int bigHp, bigSpeed;
    int rangedHp, rangedSpeed;
    int minerHp;
    int carrierHp, carrierSpeed, carrierFirstAction;
    int smallBossHp;
    // Seconds between spawns. The small kind's grows by one per zone, while the medium's stops
    // falling at 2 from zone 2 and the big's at 5 from zone 4.
    double smallEvery, mediumEvery, bigEvery;
    // Whole numbers. The ranged column fits a step of 3.5 with the fraction dropped: 150 + 3.5
    // gives 153 in zone 2, and 150 + 7 gives 157 in zone 3.
    int rangedShotSpeed, smallBossShotSpeed;
};

// Zones 1 to 4 are the tuned values; zone 5 shows where the bounds take over.
const ZoneRow kZones[] = {
    {1, 140, 5, 70, 20, 40, 3, 100, 20, 60, 40, 4, 1, 4, 6, 30, 150, 200},
    {2, 155, 30, 125, 65, 80, 8, 130, 35, 810, 50, 4, 2, 5, 2, 20, 153, 203},
    {3, 170, 55, 180, 110, 120, 13, 160, 50, 1560, 60, 3, 2, 6, 2, 10, 157, 206},
    {4, 185, 80, 235, 155, 160, 18, 190, 65, 2310, 70, 3, 3, 7, 2, 5, 160, 209},
    {5, 200, 105, 290, 200, 200, 23, 220, 80, 3060, 80, 3, 3, 8, 2, 5, 164, 212},
};

TEST(MonsterRoster, ZoneScalesEveryKindAsTheTable) {
    for (const ZoneRow& row : kZones) {
        SCOPED_TRACE(row.zone);
        const MonsterRoster r = makeMonsterRoster(row.zone);
        EXPECT_EQ(of(r, MonsterKindId::Small).speed, row.smallSpeed);
        // Figures written out in this loop instead of taken from the row are the same in each of
        // the five zones.
        EXPECT_EQ(of(r, MonsterKindId::Small).hitPoints, 1);
        EXPECT_EQ(of(r, MonsterKindId::Medium).hitPoints, row.mediumHp);
        EXPECT_EQ(of(r, MonsterKindId::Medium).speed, row.mediumSpeed);
        EXPECT_EQ(of(r, MonsterKindId::Big).hitPoints, row.bigHp);
        EXPECT_EQ(of(r, MonsterKindId::Big).speed, row.bigSpeed);
        EXPECT_EQ(of(r, MonsterKindId::Ranged).hitPoints, row.rangedHp);
        EXPECT_EQ(of(r, MonsterKindId::Ranged).speed, row.rangedSpeed);
        EXPECT_EQ(of(r, MonsterKindId::CrystalMiner).hitPoints, row.minerHp);
        EXPECT_EQ(of(r, MonsterKindId::CrystalMiner).speed, 20);
        EXPECT_EQ(of(r, MonsterKindId::CarrierBoss).hitPoints, row.carrierHp);
        EXPECT_EQ(of(r, MonsterKindId::CarrierBoss).speed, row.carrierSpeed);
        EXPECT_EQ(of(r, MonsterKindId::CarrierBoss).firstActionTime, row.carrierFirstAction);
        EXPECT_EQ(of(r, MonsterKindId::SmallBoss).hitPoints, row.smallBossHp);
        EXPECT_EQ(of(r, MonsterKindId::SmallBoss).speed, 230);
        EXPECT_DOUBLE_EQ(of(r, MonsterKindId::Small).spawnIntervalS, row.smallEvery);
        EXPECT_DOUBLE_EQ(of(r, MonsterKindId::Medium).spawnIntervalS, row.mediumEvery);
        EXPECT_DOUBLE_EQ(of(r, MonsterKindId::Big).spawnIntervalS, row.bigEvery);
        EXPECT_DOUBLE_EQ(of(r, MonsterKindId::Ranged).spawnIntervalS, 20);
        EXPECT_DOUBLE_EQ(of(r, MonsterKindId::CrystalMiner).spawnIntervalS, 60);
        EXPECT_EQ(makeMonsterShotStats(MonsterShotId::Ranged, row.zone).shotSpeed, row.rangedShotSpeed);
        EXPECT_EQ(makeMonsterShotStats(MonsterShotId::SmallBoss, row.zone).shotSpeed, row.smallBossShotSpeed);
    }
}

// The values fit 1 + zone / 2 in whole-number division: zone 4 gives 3 and zone 5 still gives 3.
TEST(MonsterRoster, SmallBossHitPointsGrowEveryOtherZone) {
    const int expected[] = {1, 2, 2, 3, 3, 4, 4};
    for (int zone = 1; zone <= 7; ++zone)
        EXPECT_EQ(of(makeMonsterRoster(zone), MonsterKindId::SmallBoss).hitPoints, expected[zone - 1])
            << zone;
}

TEST(MonsterRoster, NamesUseTheZoneFaceAndTheRangedKindStartsAsAMedium) {
    struct Case {
        MonsterKindId id;
        int zone;
        const char* name;
        const char* art;
    };
    // Zones 6 and 7 both use the zone 4 names, so a zone past the last face still finds its art.
    // The crystal miner carries no zone in its name, and the ranged kind has its own name but the
    // medium's idle art.
    const Case cases[] = {
        {MonsterKindId::Big, 2, "zone2_monster_big", "zone2_monster_big_idle"},
        {MonsterKindId::SmallBoss, 7, "zone4_monster_small_boss", "zone4_monster_small_boss_idle"},
        {MonsterKindId::Ranged, 3, "zone3_monster_ranged", "zone3_monster_medium_idle"},
        {MonsterKindId::CrystalMiner, 5, "crystal_miner", "crystal_miner"},
        {MonsterKindId::CarrierBoss, 1, "zone1_monster_carrier_boss", "zone1_monster_carrier_boss_idle"},
    };
    for (const Case& c : cases) {
        // Held in a variable because `s` refers into it for the next two checks.
        const MonsterRoster roster = makeMonsterRoster(c.zone);
        const MonsterStats& s = of(roster, c.id);
        EXPECT_EQ(s.kindName, c.name);
        EXPECT_EQ(s.artPrefix, c.art);
    }
    EXPECT_EQ(makeMonsterShotStats(MonsterShotId::SmallBoss, 6).shotKindName, "zone4_monster_small_boss");
}

TEST(MonsterRoster, TypeCodesAreDistinctAndOnlyTheCarrierHasNoBody) {
    const MonsterRoster r = makeMonsterRoster(1);
    // Listed in `kindIndex` order, since the loop uses that index to look up the expected code.
    const int expected[] = {type_code::kSmall,    type_code::kMedium,       type_code::kBig,
                            type_code::kRanged,   type_code::kCrystalMiner, type_code::kCarrierBoss,
                            type_code::kSmallBoss};
    for (MonsterKindId id : kAllMonsterKinds) {
        EXPECT_EQ(of(r, id).typeCode, expected[kindIndex(id)]) << monsterKindKey(id);
        EXPECT_EQ(of(r, id).hasBody, id != MonsterKindId::CarrierBoss) << monsterKindKey(id);
    }
}

TEST(MonsterRoster, BurstSizeFollowsTheWavePastTenThenFreezes) {
    struct Case {
        int zone;
        std::vector<int> waves;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {1, {1, 9, 10}, {5, 5, 5}},
        {1, {11, 12, 16, 20, 30}, {7, 8, 9, 10, 10}},
        {4, {11, 12, 40}, {16, 16, 16}},
        {2, {11, 14}, {10, 10}},
    };
    for (const Case& c : cases) {
        // The result goes back in as the next call's input, as it would from wave to wave, so the
        // waves in a case must be in rising order. In zone 1 the size climbs from 7 at wave 11 to
        // 10 at wave 20 and is still 10 at wave 30; zone 4 is already fixed at 16 from wave 11.
        int size = 5;
        for (size_t i = 0; i < c.waves.size(); ++i) {
            size = nextSproutSize(size, c.waves[i], c.zone);
            EXPECT_EQ(size, c.sizes[i]) << "zone " << c.zone << " wave " << c.waves[i];
        }
    }
}

TEST(MonsterRoster, CarrierRhythmByZoneWithItsBounds) {
    struct Case {
        int zone, burst, gapMs, pauseMs;
    };
    // The rows fit 14 + 2 * zone for the burst, 500 - 10 * zone for the gap and 8000 - 250 * zone
    // for the pause. The pause reaches its floor of 5000 exactly at zone 12. At zone 30 the gap
    // would be 200 and is held at 250, while the burst length goes on growing to 74.
    const Case cases[] = {{1, 16, 490, 7750}, {4, 22, 460, 7000}, {12, 38, 380, 5000}, {30, 74, 250, 5000}};
    for (const Case& c : cases) {
        EXPECT_EQ(carrierBurstLength(c.zone), c.burst) << c.zone;
        EXPECT_EQ(carrierBurstGapMs(c.zone), c.gapMs) << c.zone;
        EXPECT_EQ(carrierBurstPauseMs(c.zone), c.pauseMs) << c.zone;
    }
}

}  // namespace
