/*
 * Halves a node's bounding box around its position, giving hit tests a smaller target.
 */
#include "engine/core/nodes/node.h"
#include "game/battle/hits/hit_target.h"

eng::Rect hitBox(const eng::Node& node) {
    const eng::Size box = node.getBoundingBox().size;
    const eng::Vec2 p = node.getPosition();
    // A 40 by 20 box at (100, 50) gives a 20 by 10 rectangle starting at (90, 45).
    return {p.x - 0.25f * box.width, p.y - 0.25f * box.height, 0.5f * box.width, 0.5f * box.height};
}
