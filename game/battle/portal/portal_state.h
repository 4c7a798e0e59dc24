#pragma once

#include <memory>

#include "engine/core/subtree_freeze.h"

// The portal opens once per battle; its ready flag lives with the battle's phase flags.
struct PortalState {
    bool shown = false;
    // Holds the battle still from the moment the pod enters until it is back on top: beneath the
    // bonus stage's tiles nothing may start a hint card, a death or a slow motion.
    std::unique_ptr<eng::SubtreeFreeze> coveredFreeze;
};
