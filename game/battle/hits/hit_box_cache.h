#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class Node;
}

// Monsters' boxes (getBoundingBox, and the hit box made from it), remembered by their place in a
// kind's list together with what a box is made of: a frame's hundred shots and blast markers
// test the same few hundred monsters, and between two tests a monster rarely moves. A box is
// made again, the same way, whenever its node's position, turn, scale, anchor or size differs in
// any bit from what it was made from, so a remembered box is always the one the node would give.
class HitBoxCache {
public:
    eng::Rect boundsOf(const eng::Node& node, std::size_t slot);
    // hitBox(node), from the remembered bounds.
    eng::Rect hitBoxOf(const eng::Node& node, std::size_t slot);
    // How many boxes were made rather than remembered, since the cache began.
    std::size_t boxesMade() const { return made_; }

private:
    struct Entry {
        bool valid = false;
        eng::Vec2 position, anchor;
        eng::Size content;
        float rotation = 0, scaleX = 0, scaleY = 0;
        eng::Rect bounds;
    };
    std::vector<Entry> entries_;
    std::size_t made_ = 0;
};
