#include "game/common/saturating_add.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Scores, crystals, wave numbers and hangar totals all add through saturatingAdd: a value a save
// or `set` put near either end of int stays at that end instead of wrapping.
TEST(SaturatingAdd, StopsAtEitherEndOfInt) {
    const struct {
        int a, b, sum;
    } cases[] = {
        {10, 5, 15},
        {-7, 3, -4},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN + 1, -5, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, INT_MAX, -1},
        {-5, INT_MIN + 4, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
