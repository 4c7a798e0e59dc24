/*
 * Steps a 48-bit linear congruential generator and cuts each result from the state just reached:
 * the top 31 bits for an integer, all 48 for a fraction. Both kinds of draw advance the same state
 * by one step.
 */
#include "engine/platform/random.h"

#include <cmath>

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kStateMask = (uint64_t{1} << 48) - 1;
constexpr uint64_t kSeedLowBits = 0x330E;
}  // namespace

void Random48::seed(long value) {
    const uint64_t seed32 = static_cast<uint64_t>(value) & 0xFFFFFFFFull;
    state_ = (seed32 << 16) | kSeedLowBits;
}

// The product may wrap at 64 bits without harm, since only the low 48 are kept.
void Random48::step() { state_ = (kMultiplier * state_ + kIncrement) & kStateMask; }

uint32_t Random48::next31() {
    step();
    return static_cast<uint32_t>(state_ >> 17);
}

double Random48::nextDouble() {
    step();
    // All 48 bits fit a double's mantissa, so this is exact, like drand48.
    return std::ldexp(static_cast<double>(state_), -48);
}

Random48& globalRandom() {
    static Random48 generator;
    return generator;
}

}  // namespace eng
