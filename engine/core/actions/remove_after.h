#pragma once

#include <memory>

#include "engine/core/actions/action.h"

namespace eng {

// Waits `seconds`, then removes its target from its parent with cleanup, on the same step a
// sequence of DelayTime and RemoveSelf would: one action instead of three, for the many
// short-lived nodes (bursts, debris) a busy frame leaves behind to be removed later.
class RemoveAfter : public IntervalAction {
public:
    static std::shared_ptr<RemoveAfter> create(float seconds);
    explicit RemoveAfter(float seconds) : IntervalAction(seconds) { needsTargetHeld_ = false; }
    float advance(float dt) override;

protected:
    void update(float) override {}
};

}  // namespace eng
