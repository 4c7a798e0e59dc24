/*
 * Checks the two engine clocks, both of which start at 1000 ms or later. A VirtualClock moves only
 * when told to: advanceFrame adds a sixtieth of a second and advanceMs adds time outside frames.
 * Its frame readings are compared with == against a single division, because summing 1000/60 frame
 * by frame would gather rounding error. SteadyClock runs by itself, so only its start and its
 * order can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/clock.h"

namespace {

TEST(VirtualClock, EveryFrameReadsTheExactValueWithoutDrift) {
    eng::VirtualClock clock;
    ASSERT_EQ(clock.nowMs(), 1000.0);
    constexpr long long kFrames = 1'000'000;  // about 4.6 hours of play
    for (long long n = 1; n <= kFrames; ++n) {
        clock.advanceFrame();
        // One correctly rounded division of the exact numerator: the double nearest to 1000 + n/60 s.
        const double expected = (60000.0 + 1000.0 * static_cast<double>(n)) / 60.0;
        // FAIL returns from the test, so a drifting clock reports its first wrong frame and not up
        // to a million of them.
        if (clock.nowMs() != expected) {
            FAIL() << "frame " << n << " reads " << clock.nowMs() << ", expected " << expected;
        }
    }
    EXPECT_EQ(clock.frameCount(), kFrames);
}

TEST(VirtualClock, WholeSecondsOfFramesLandOnWholeMilliseconds) {
    eng::VirtualClock clock;
    for (int n = 0; n < 60 * 3600; ++n) clock.advanceFrame();
    // 216,000 frames are 3600 s, so the clock reads 3,601,000 ms exactly.
    EXPECT_EQ(clock.nowMs(), 1000.0 + 3600.0 * 1000.0);
}

TEST(VirtualClock, TimeOutsideFramesAddsWithoutDisturbingFrameTime) {
    struct Case {
        const char* name;
        // Unused slots are 0 and add nothing. The last case keeps only the 10 ms, and 6 frames add
        // 100, giving 1110.
        double advances[4];
        int framesAfter;
        double expectedMs;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"background 2.5 s, then half a second of frames", {2500.0, 0, 0, 0}, 30, 4000.0},
        {"quarter milliseconds add up exactly", {0.25, 0.25, 0.25, 0.25}, 0, 1001.0},
        {"kept to the microsecond", {1.0 / 3.0, 0, 0, 0}, 0, 1000.333},
        {"negative, NaN and infinite amounts are ignored", {-50.0, nan, inf, 10.0}, 6, 1110.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::VirtualClock clock;
        for (double ms : c.advances) clock.advanceMs(ms);
        for (int n = 0; n < c.framesAfter; ++n) clock.advanceFrame();
        EXPECT_DOUBLE_EQ(clock.nowMs(), c.expectedMs);
    }
}

TEST(VirtualClock, FramesAfterAnAdvanceStayExact) {
    eng::VirtualClock clock;
    clock.advanceMs(2500.0);
    for (int n = 1; n <= 100'000; ++n) {
        clock.advanceFrame();
        // The 3500 ms reached before the first frame, times 60, is 210000, which keeps the
        // numerator whole and leaves one rounding.
        const double expected = (210000.0 + 1000.0 * n) / 60.0;
        if (clock.nowMs() != expected) FAIL() << "frame " << n << " reads " << clock.nowMs();
    }
}

TEST(SteadyClock, StartsAtOneSecondAndNeverGoesBack) {
    const eng::SteadyClock clock;
    double previous = clock.nowMs();
    EXPECT_GE(previous, 1000.0);
    for (int i = 0; i < 1000; ++i) {
        const double now = clock.nowMs();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
