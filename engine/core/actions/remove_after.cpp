/*
 * Waits out a time and then detaches the node, holding it until the step ends.
 */
#include "engine/core/actions/remove_after.h"

#include "engine/core/actions/action_manager.h"
#include "engine/core/nodes/node.h"

namespace eng {

std::shared_ptr<RemoveAfter> RemoveAfter::create(float seconds) {
    return std::make_shared<RemoveAfter>(seconds);
}

float RemoveAfter::advance(float dt) {
    // Keeps a finished action from removing its target a second time.
    if (done_) return dt;
    const float left = IntervalAction::advance(dt);
    if (done_) {
        actionManager().holdUntilStepEnds(target_);
        target_->removeFromParent(true);
    }
    return left;
}

}  // namespace eng
