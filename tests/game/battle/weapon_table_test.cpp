// The weapon table: damage, fire intervals and capacities of the nine variants.
#include "game/common/weapon_table.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using weapon_table::Ranks;

// One row per rank set: the nine damages and intervals in code order 10..32.
struct RankCase {
    // Filled in the order machine gun, laser, rocket, as the row with only the rocket rank raised
    // relies on.
    Ranks ranks;
    std::array<int, 9> damage;
    std::array<float, 9> interval;
};

TEST(WeaponTable, DamageAndIntervalAtRanks) {
    // Damage adds the whole part of rank times a step of 0.4 or 0.5: at rank 19 the first entry is
    // 1 + 7 (from 7.6) = 8 and the third 3 + 9 (from 9.5) = 12. Intervals shrink by a fixed amount
    // per rank, for instance 400 - 19 x 2 = 362 and 800 - 19 x 10 = 610.
    const RankCase cases[] = {
        {{0, 0, 0}, {1, 1, 3, 3, 3, 12, 10, 3, 30}, {400, 125, 500, 800, 800, 800, 1800, 1800, 1800}},
        // 0.4 x 2 = 0.8 is dropped; 0.5 x 2 = 1 is not.
        {{2, 2, 2}, {1, 1, 4, 3, 3, 13, 10, 3, 31}, {396, 123, 496, 780, 780, 780, 1780, 1780, 1780}},
        {{3, 3, 3}, {2, 2, 4, 4, 4, 13, 11, 4, 31}, {394, 122, 494, 770, 770, 770, 1770, 1770, 1770}},
        {{19, 19, 19}, {8, 8, 12, 10, 10, 21, 17, 10, 39}, {362, 106, 462, 610, 610, 610, 1610, 1610, 1610}},
        // The rocket family's damage follows the machine-gun rank; its own rank only speeds it up.
        {{0, 0, 19}, {1, 1, 3, 3, 3, 12, 10, 3, 30}, {400, 125, 500, 800, 800, 800, 1610, 1610, 1610}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ranks " << c.ranks.mg << "/" << c.ranks.laser << "/" << c.ranks.rocket);
        EXPECT_EQ(weapon_table::damageTable(c.ranks), c.damage);
        // The interval is looked up by code but expected by position, so kVariants must keep the
        // order of the rows.
        for (std::size_t i = 0; i < weapon_table::kVariants.size(); ++i)
            EXPECT_FLOAT_EQ(weapon_table::fireInterval(weapon_table::kVariants[i].code, c.ranks),
                            c.interval[i])
                << "code " << weapon_table::kVariants[i].code;
    }
}

TEST(WeaponTable, CapacityGrowsAQuarterPerPodVersion) {
    struct Case {
        int base, podVersion, expected;
    };
    // Each version above 1 adds a quarter of the base and the fraction is dropped: 15 at version 4
    // is 15 + 11.25, so 26. The last case would overflow an int and must stop at its maximum.
    const Case cases[] = {{100, 1, 100}, {100, 3, 150}, {100, 5, 200}, {10, 2, 12},
                          {15, 4, 26},   {0, 4, 0},     {200, 3, 300}, {100, 2000000000, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at version " << c.podVersion);
        EXPECT_EQ(weapon_table::capacity(c.base, c.podVersion), c.expected);
    }
}

TEST(WeaponTable, LooksUpOnlyRealWeaponsAndVariants) {
    ASSERT_TRUE(weapon_table::find(1, 1));
    EXPECT_EQ(weapon_table::find(1, 1)->label, "MINI GUN");
    EXPECT_EQ(weapon_table::find(3, 2)->baseAmmo, 10);
    EXPECT_EQ(weapon_table::find(2, 0)->iconFrame, "weap_laser.png");
    // Both parts need their own range check: with three variants to a weapon, {1, 3} would
    // otherwise land on the first variant of weapon 2.
    for (auto [id, variant] : {std::pair{0, 0}, {4, 0}, {1, 3}, {1, -1}, {-2, 1}})
        EXPECT_FALSE(weapon_table::find(id, variant)) << id << "/" << variant;
    EXPECT_EQ(weapon_table::indexOfCode(31), 7);
    // Codes have gaps: 13 lies between 12 and 20 and belongs to no variant.
    EXPECT_FALSE(weapon_table::indexOfCode(13));
}

}  // namespace
