/*
 * Computes hit rectangles; the node overload hands its position and bounding box size to the
 * other.
 */
#include "engine/core/nodes/node.h"
#include "game/battle/hits/hit_target.h"

eng::Rect hitBoxWithin(eng::Vec2 p, eng::Size box) {
    // For p (100, 100) and a 40 by 20 box: corner (90, 95), size 20 by 10.
    return {p.x - 0.25f * box.width, p.y - 0.25f * box.height, 0.5f * box.width, 0.5f * box.height};
}

eng::Rect hitBox(const eng::Node& node) {
    return hitBoxWithin(node.getPosition(), node.getBoundingBox().size);
}
