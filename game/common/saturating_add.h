#pragma once

#include <limits>

// A run's numbers can be anything a save or `set` holds: a sum past int's range stays at its end
// instead of wrapping (which would also be undefined behaviour).
inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
