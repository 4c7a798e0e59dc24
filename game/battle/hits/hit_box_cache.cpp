#include "game/battle/hits/hit_box_cache.h"

#include <cstdint>
#include <cstring>

#include "engine/core/nodes/node.h"
#include "game/battle/hits/hit_target.h"

namespace {
// Bit for bit, so 0 and -0 (which a turn may round to differently) count as a change. Copied, not
// std::bit_cast: the browser toolchain's library does not have it yet.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
bool same(float a, float b) { return bitsOf(a) == bitsOf(b); }
bool same(eng::Vec2 a, eng::Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(eng::Size a, eng::Size b) { return same(a.width, b.width) && same(a.height, b.height); }
}  // namespace

eng::Rect HitBoxCache::hitBoxOf(const eng::Node& node, std::size_t slot) {
    return hitBoxWithin(node.getPosition(), boundsOf(node, slot).size);
}

eng::Rect HitBoxCache::boundsOf(const eng::Node& node, std::size_t slot) {
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    Entry& e = entries_[slot];
    const eng::Vec2 position = node.getPosition(), anchor = node.getAnchorPoint();
    const eng::Size content = node.getContentSize();
    const float rotation = node.getRotation(), scaleX = node.getScaleX(), scaleY = node.getScaleY();
    if (e.valid && same(e.position, position) && same(e.anchor, anchor) && same(e.content, content) &&
        same(e.rotation, rotation) && same(e.scaleX, scaleX) && same(e.scaleY, scaleY))
        return e.bounds;
    e = {true, position, anchor, content, rotation, scaleX, scaleY, node.getBoundingBox()};
    ++made_;
    return e.bounds;
}
