#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class Node;
}

// Monsters' hit boxes (hitBox), remembered by their place in a kind's list together with what a
// box is made of: a frame's hundred shots test the same few hundred monsters, and between two
// tests a monster rarely moves. A box is made again, the same way, whenever its node's position,
// turn, scale, anchor or size differs in any bit from the one it was made from, so a remembered
// box is always the one hitBox would give.
class HitBoxCache {
public:
    eng::Rect boxOf(const eng::Node& node, std::size_t slot);
    // How many boxes were made rather than remembered, since the cache began.
    std::size_t boxesMade() const { return made_; }

private:
    struct Entry {
        bool valid = false;
        eng::Vec2 position, anchor;
        eng::Size content;
        float rotation = 0, scaleX = 0, scaleY = 0;
        eng::Rect box;
    };
    std::vector<Entry> entries_;
    std::size_t made_ = 0;
};
