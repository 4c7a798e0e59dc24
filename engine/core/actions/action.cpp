/*
 * Gives one-shot and timed actions their common stepping: starting resets the state, and advancing
 * marks the end and returns the unused time.
 */
#include "engine/core/actions/action.h"

#include <algorithm>

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
    ++runs_;
}

float InstantAction::advance(float dt) {
    if (!done_) {
        // Set before the call, so a restart from inside execute() is not overwritten.
        done_ = true;
        execute();
    }
    return dt;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    onStart();
}

float IntervalAction::advance(float dt) {
    if (done_) return dt;
    constexpr double kTolerance = 1e-6;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kTolerance >= duration_) {
        done_ = true;
        update(1.0f);
        // With a duration of 1 and 1.25 elapsed, 0.25 is left. Ending within the tolerance could
        // give a tiny negative, which would read as still running, hence the max.
        return duration_ <= 0 ? dt : static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    update(std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f));
    return -1;
}

}  // namespace eng
