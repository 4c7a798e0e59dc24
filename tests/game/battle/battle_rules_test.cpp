// The battle's pure rules: facing, the arena clamp, and zone parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/arena.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/zone_params.h"

namespace {

using battle_geometry::arenaClamp;
using battle_geometry::facingMirrored;
using battle_geometry::facingRotation;

// One row of the facing table. dx and dy are the offset to the target, with y growing upwards, and
// rotation is the expected turn in degrees, negative for a target up and to the right.
struct FacingCase {
    const char* name;
    float dx, dy;
    float rotation;
    bool mirrored;
};

// The rows agree with minus the arctangent of dy/dx: for (-30, 30) the ratio is -1, so the turn is
// +45. Mirroring depends on dx alone and is expected for zero as well as for negative values,
// which is why straight above, straight below and the centre are all mirrored.
TEST(BattleFacing, FollowsTheAtanRuleWithoutDividingByZero) {
    const FacingCase cases[] = {
        {"straight above", 0, 50, -90, true},
        {"straight below", 0, -50, 90, true},
        {"on the centre", 0, 0, 0, true},
        {"right", 40, 0, 0, false},
        {"left", -40, 0, 0, true},
        {"up right", 30, 30, -45, false},
        {"up left", -30, 30, 45, true},  // atan keeps the turn within +-90; the mirror shows the left
        {"down right", 30, -30, 45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = facingRotation(c.dx, c.dy);
        // With dx at 0 a plain quotient would be infinite, and on the centre 0/0 would be NaN, so
        // a finite result is asked for before the value itself.
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_NEAR(r, c.rotation, 1e-3);
        EXPECT_EQ(facingMirrored(c.dx), c.mirrored);
    }
}

TEST(BattleFacing, VelocityTowardAPoint) {
    // The arguments are speed, start and goal. The goal is 50 straight up, yet y must be 100:
    // distance sets the direction only, not the speed.
    const eng::Vec2 v = battle_geometry::velocityToward(100, {10, 10}, {10, 60});
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, 100, 1e-3);
    // A zero-length direction points along +x instead of producing NaN.
    const eng::Vec2 z = battle_geometry::velocityToward(150, {5, 5}, {5, 5});
    EXPECT_NEAR(z.x, 150, 1e-3);
    EXPECT_NEAR(z.y, 0, 1e-3);
}

// The limits are tried in the order right, top, left, bottom, and a call corrects one axis at
// most. The corrected coordinate lands 10 inside the limit it broke: 2256 - 10 = 2246, 1504 - 10 =
// 1494, 72 + 10 = 82 and 48 + 10 = 58. The other axis is returned as it came, even when it is out
// of range too.
TEST(BattleArenaClamp, CorrectsOnlyTheFirstBrokenLimitInOrder) {
    const PodLimits limits{72, 48, 2256, 1504};
    struct Case {
        const char* name;
        eng::Vec2 in;
        bool clamped;
        eng::Vec2 out;
    };
    const Case cases[] = {
        {"inside", {500, 500}, false, {}},
        {"on the limits", {2256, 1504}, false, {}},
        {"right and top: right first", {2300, 1600}, true, {2246, 1600}},
        {"top and left: top first", {10, 1600}, true, {10, 1494}},
        {"left and bottom: left first", {10, 10}, true, {82, 10}},
        {"bottom", {500, 10}, true, {500, 58}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = arenaClamp(c.in, limits);
        // Rows that expect no clamp leave their output empty; it is not compared, because this
        // check ends the test if a result turns up there.
        ASSERT_EQ(r.has_value(), c.clamped);
        if (r) {
            EXPECT_EQ(*r, c.out);
        }
    }
}

TEST(BattleZoneParams, ScaleWithTheZone) {
    struct Case {
        int zone;
        ZoneParams expected;
    };
    // The values fill ZoneParams by position, so swapping two of its integer fields would shift
    // expectations without a compile error. Zone 6 tests growth past the listed run: the first
    // value climbs 15 a zone, from 185 in zone 4 to 215.
    const Case cases[] = {
        {1, {140, 70, 5, 40, 20, 100, 3, 20, 4.0f, 6.0f, 30.0f, 20.0f, 1, 1}},
        {2, {155, 125, 30, 80, 65, 130, 8, 35, 5.0f, 2.0f, 20.0f, 20.0f, 1, 9}},
        {3, {170, 180, 55, 120, 110, 160, 13, 50, 6.0f, 2.0f, 10.0f, 20.0f, 1, 16}},
        {4, {185, 235, 80, 160, 155, 190, 18, 65, 7.0f, 2.0f, 5.0f, 20.0f, 1, 24}},
        {6, {215, 345, 130, 240, 245, 250, 28, 95, 8.0f, 2.0f, 5.0f, 20.0f, 1, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ZoneParams p = zoneParamsFor(c.zone);
        const ZoneParams& e = c.expected;
        EXPECT_EQ(p.smallSpeed, e.smallSpeed);
        EXPECT_EQ(p.mediumSpeed, e.mediumSpeed);
        EXPECT_EQ(p.mediumHitPoints, e.mediumHitPoints);
        EXPECT_EQ(p.bigSpeed, e.bigSpeed);
        EXPECT_EQ(p.bigHitPoints, e.bigHitPoints);
        EXPECT_EQ(p.rangedSpeed, e.rangedSpeed);
        EXPECT_EQ(p.rangedHitPoints, e.rangedHitPoints);
        EXPECT_EQ(p.crystalMinerHitPoints, e.crystalMinerHitPoints);
        EXPECT_FLOAT_EQ(p.smallSpawnInterval, e.smallSpawnInterval);
        EXPECT_FLOAT_EQ(p.mediumSpawnInterval, e.mediumSpawnInterval);
        EXPECT_FLOAT_EQ(p.bigSpawnInterval, e.bigSpawnInterval);
        EXPECT_FLOAT_EQ(p.rangedSpawnInterval, e.rangedSpawnInterval);
        EXPECT_EQ(p.smallKillScore, e.smallKillScore);
        EXPECT_EQ(p.killScore, e.killScore);
    }
}

}  // namespace
