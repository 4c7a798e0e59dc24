#pragma once

#include <cstdint>

namespace eng {

// The C library's 48-bit linear congruential generator (lrand48 / drand48 / srand48), written out here
// so every platform draws the same sequence.
class Random48 {
public:
    // The traditional unseeded state of the rand48 family (SVID, BSD and Android's C library).
    static constexpr uint64_t kUnseededState = 0x1234ABCD330Eull;

    // srand48: the low 32 bits of the seed become the high 32 bits of the state.
    void seed(long value);

    // lrand48: a non-negative integer below 2^31.
    uint32_t next31();

    // drand48: uniform in [0, 1).
    double nextDouble();

    uint64_t state() const { return state_; }
    // Puts the generator back where state() read it (a recorded run played back); only the low
    // 48 bits count.
    void restoreState(uint64_t state) { state_ = state & 0xFFFFFFFFFFFFull; }

private:
    void step();

    uint64_t state_ = kUnseededState;
};

// The one generator the whole process draws from.
Random48& globalRandom();

}  // namespace eng
