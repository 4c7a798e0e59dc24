/*
 * Computes the balance to bank and the step of the count-up, then moves both shown numbers one
 * frame at a time, keeping progress in the caller's EndOfRunState.
 */
#include "game/battle/end/run_banking.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/battle/end/end_of_run_state.h"

namespace run_banking {

int bankedBalance(int balance, int runScore) {
    const int64_t sum = static_cast<int64_t>(balance) + std::max(runScore, 0);
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int countStep(int score) {
    const int step = static_cast<int>(0.3 * score);
    return score > 0 ? std::max(step, 1) : step;
}

CountFrame advanceCount(EndOfRunState& s) {
    CountFrame frame;
    if (s.scoreShown >= 1) {
        s.scoreShown = std::max(s.scoreShown - s.countStep, 0);
        frame.scoreChanged = true;
    }
    if (s.crystalsShown < s.resultTarget) {
        s.crystalsShown = std::min(s.crystalsShown + s.countStep, s.resultTarget);
        frame.crystalsChanged = true;
    } else {
        // Reached on the call after the target is met: a score of 7 steps by 2 through 2, 4, 6 and
        // 7, and the fifth call ends the count.
        s.counting = false;
    }
    return frame;
}

}  // namespace run_banking
