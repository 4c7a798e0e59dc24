#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "engine/platform/random.h"

// The C library's own rand48 functions are the reference here, and only here.
namespace {

constexpr int kDraws = 2000;

// Draws alternate between the integer and the double form, which share one state.
void expectSameSequence(eng::Random48& ours, auto&& libcInteger, auto&& libcDouble) {
    for (int i = 0; i < kDraws; ++i) {
        if (i % 3 == 2) {
            const double expected = libcDouble();
            ASSERT_EQ(ours.nextDouble(), expected) << "draw " << i;
        } else {
            const long expected = libcInteger();
            ASSERT_EQ(static_cast<long>(ours.next31()), expected) << "draw " << i;
        }
    }
}

TEST(Random48, UnseededStartsFromTheTraditionalStateAndStepsLikeTheCLibrary) {
    // glibc's own unseeded lrand48 starts from state 0 rather than this traditional state, so the
    // reference is nrand48/erand48 on an explicit state buffer (low 16 bits first).
    unsigned short state[3] = {0x330E, 0xABCD, 0x1234};
    eng::Random48 ours;
    EXPECT_EQ(ours.state(), eng::Random48::kUnseededState);
    expectSameSequence(
        ours, [&] { return nrand48(state); }, [&] { return erand48(state); });
}

TEST(Random48, SeededMatchesSrand48) {
    const long seeds[] = {0, 1, 42, -1, 123456789, INT_MAX, INT_MIN, LONG_MAX, LONG_MIN, 0x123456789ABCL};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        eng::Random48 ours;
        ours.next31();  // seeding must replace the whole state, not mix into it
        ours.seed(seed);
        srand48(seed);
        expectSameSequence(
            ours, [] { return lrand48(); }, [] { return drand48(); });
    }
}

TEST(Random48, ReseedingRestartsTheSequence) {
    eng::Random48 random;
    random.seed(7);
    const uint32_t first = random.next31();
    const uint32_t second = random.next31();
    random.seed(7);
    EXPECT_EQ(random.next31(), first);
    EXPECT_EQ(random.next31(), second);
}

}  // namespace
