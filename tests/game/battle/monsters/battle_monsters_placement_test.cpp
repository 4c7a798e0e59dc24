/*
 * Checks the placement geometry as plain functions, with no scene or battle set up. One group puts
 * monsters just outside the view around the pod, one puts the warning arrow at the screen edge,
 * and one slides that arrow off the HUD. With the pod at 1200,800 and a 960 x 640 window, the view
 * spans x 720 to 1680 and y 480 to 1120, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/random.h"
#include "game/battle/monsters/monster_placement.h"

namespace {

const eng::Size kWindow{960, 640};
const eng::Vec2 kPod{1200, 800};
const eng::Size kContent{40, 30};

// The gap is 1.5 times the content size on the axis that leaves the view: 60 for the width of 40,
// 45 for the height of 30. `along` is the other coordinate and passes through unchanged, a y for
// left and right and an x for top and bottom.
TEST(MonsterPlacement, EachSideLiesOneAndAHalfContentSizesOutsideTheBoxAroundThePod) {
    struct Case {
        ScreenSide side;
        float along;
        eng::Vec2 expected;
    };
    const Case cases[] = {
        {ScreenSide::Left, 900, {1200 - 480 - 60, 900}},
        {ScreenSide::Top, 1000, {1000, 800 + 320 + 45}},
        {ScreenSide::Right, 700, {1200 + 480 + 60, 700}},
        {ScreenSide::Bottom, 1500, {1500, 800 - 320 - 45}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 p = positionOutsideBox(c.side, c.along, kPod, kWindow, kContent);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << static_cast<int>(c.side);
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << static_cast<int>(c.side);
    }
}

TEST(MonsterPlacement, RandomPlacementUsesAllFourSidesAndNeverLandsInView) {
    // The generator is shared by the whole program, so it is replaced here to keep the draws
    // independent of what earlier tests used up.
    eng::globalRandom() = eng::Random48{};
    const eng::Rect view{kPod.x - 480, kPod.y - 320, 960, 640};
    std::set<int> sides;
    for (int i = 0; i < 400; ++i) {
        const eng::Vec2 p = randomPositionOutsideBox(kPod, kWindow, kContent);
        // Exact comparison works because these sums are whole numbers that a float holds exactly:
        // 720 - 60 = 660 on the left, 1120 + 45 = 1165 at the top.
        const bool left = p.x == view.minX() - 1.5f * kContent.width;
        const bool right = p.x == view.maxX() + 1.5f * kContent.width;
        const bool top = p.y == view.maxY() + 1.5f * kContent.height;
        const bool bottom = p.y == view.minY() - 1.5f * kContent.height;
        // The flags add up as 0 or 1, so a sum of 1 rules out both a point on no side and a point
        // on two at a corner.
        ASSERT_EQ(left + right + top + bottom, 1) << p.x << "," << p.y;
        // The other coordinate stays within the view's extent, its upper end excluded.
        if (left || right) {
            sides.insert(left ? 1 : 3);
            EXPECT_GE(p.y, view.minY());
            EXPECT_LT(p.y, view.maxY());
        } else {
            sides.insert(top ? 2 : 4);
            EXPECT_GE(p.x, view.minX());
            EXPECT_LT(p.x, view.maxX());
        }
    }
    EXPECT_EQ(sides.size(), 4u);
}

// The arrow sprite: unscaled 40 x 20, shown at scale 2 (box height 40); margin 0.3 * 40 = 12.
const eng::Size kArrow{40, 20};
const float kArrowBoxH = 40;

// The arrow's centre is inset by the margin plus the unscaled size: 12 + 40 = 52 from the left or
// right edge, 12 + 20 = 32 from the top or bottom. Along the edge it takes the monster's on-screen
// coordinate, kept half the box height, 20, from either end, so 950 becomes 940.
TEST(MonsterPlacement, ArrowSitsAtTheEdgeOfTheMonstersSideClampedToTheScreen) {
    struct Case {
        const char* what;
        eng::Vec2 monster;
        eng::Vec2 onScreen;
        ScreenSide side;
        eng::Vec2 arrow;
    };
    // Monsters past two edges show which side wins. The one at 1800,1200 is beyond right and top
    // and gets the right side; the one at 600,1200 is beyond top and left and gets the top.
    const Case cases[] = {
        {"right, at the monster's height", {1800, 900}, {1020, 420}, ScreenSide::Right, {960 - 52, 420}},
        {"right, clamped below the top", {1800, 1200}, {1020, 700}, ScreenSide::Right, {908, 640 - 20}},
        {"right, clamped above the bottom", {1800, 400}, {1020, -80}, ScreenSide::Right, {908, 20}},
        {"top, at the monster's x", {1000, 1200}, {280, 700}, ScreenSide::Top, {280, 640 - 32}},
        {"top, clamped to the left edge", {600, 1200}, {-120, 700}, ScreenSide::Top, {20, 608}},
        {"left", {650, 800}, {-70, 320}, ScreenSide::Left, {52, 320}},
        {"right and below: right comes first", {1900, 400}, {1100, -80}, ScreenSide::Right, {908, 20}},
        {"bottom", {1300, 400}, {580, -80}, ScreenSide::Bottom, {580, 32}},
        {"bottom, clamped to the right", {1670, 400}, {950, -80}, ScreenSide::Bottom, {940, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = warningArrowPlacement(c.monster, c.onScreen, kPod, kWindow, kArrow, kArrowBoxH);
        ASSERT_TRUE(placed.has_value());
        EXPECT_EQ(placed->side, c.side);
        EXPECT_FLOAT_EQ(placed->position.x, c.arrow.x);
        EXPECT_FLOAT_EQ(placed->position.y, c.arrow.y);
    }
}

TEST(MonsterPlacement, NoArrowForAMonsterInsideTheView) {
    // 1300,900 lies between 720 and 1680 across and between 480 and 1120 up, so no side applies.
    EXPECT_FALSE(warningArrowPlacement({1300, 900}, {580, 420}, kPod, kWindow, kArrow, kArrowBoxH));
    // On the box's edge is still inside: the tests are strict.
    EXPECT_FALSE(warningArrowPlacement({1680, 1120}, {960, 640}, kPod, kWindow, kArrow, kArrowBoxH));
}

TEST(MonsterPlacement, ArrowSlidesAlongItsSideOffTheHudCorners) {
    // A 960 x 640 screen with a score block top left, a weapon panel top right and the ammunition
    // bottom right; the arrow's box is 40 x 36.
    const std::vector<eng::Rect> hud = {{0, 580, 160, 60}, {720, 500, 240, 140}, {700, 0, 260, 80}};
    // Half of this box, 20 across and 18 up, is the distance the arrow's centre must keep from a
    // HUD block it is pushed off.
    const eng::Size box{40, 36};
    struct Case {
        const char* what;
        ArrowPlacement placed;
        eng::Vec2 expected;
    };
    // Only the coordinate along the side changes. At 920,560 the weapon panel covers y 500 to 640;
    // going above it would put the centre at 658, off the screen, so the arrow goes down to 482.
    // At 730,610 the panel starts at x 720, and the near way out is left, to 700.
    const Case cases[] = {
        {"right side, under the weapon panel: pushed below it",
         {ScreenSide::Right, {920, 560}},
         {920, 500 - 18}},
        {"right side, on the ammunition: pushed above it", {ScreenSide::Right, {920, 40}}, {920, 80 + 18}},
        {"right side, in the clear: kept", {ScreenSide::Right, {920, 300}}, {920, 300}},
        {"top, under the score: pushed right of it", {ScreenSide::Top, {60, 610}}, {160 + 20, 610}},
        {"top, nearer the panel's left end", {ScreenSide::Top, {730, 610}}, {720 - 20, 610}},
        {"bottom, on the ammunition: pushed left", {ScreenSide::Bottom, {900, 30}}, {700 - 20, 30}},
        {"left side, clear of the score's band", {ScreenSide::Left, {60, 300}}, {60, 300}},
        {"left side, into the score: pushed down", {ScreenSide::Left, {60, 600}}, {60, 580 - 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Vec2 at = arrowClearOf(c.placed, box, kWindow, hud);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}

// The wall fills the full height from x 900 to 960 and the arrow spans 900 to 940, so sliding up
// or down cannot free it. The function then gives back the place it was handed.
TEST(MonsterPlacement, ArrowWithNoFreeSpotAlongItsSideStays) {
    const std::vector<eng::Rect> wall = {{900, 0, 60, 640}};
    const eng::Vec2 at = arrowClearOf({ScreenSide::Right, {920, 300}}, {40, 36}, kWindow, wall);
    EXPECT_FLOAT_EQ(at.y, 300);
}

}  // namespace
