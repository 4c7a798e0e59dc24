// The hit boxes the shots test are remembered between tests: whatever changed on the monster
// since, the box given is the one made from it now, and an unchanged monster's box is not made again.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/nodes/node.h"
#include "game/battle/hits/hit_box_cache.h"
#include "game/battle/hits/hit_target.h"

namespace {

// The tests compare what the cache returns with a box computed afresh from the same node, and read
// boxesMade to tell a remembered box from a new one. Rectangles are compared exactly, without
// tolerance, since a remembered box must equal the fresh one to the last bit of value. One test
// changes a single node step by step in one place of the list; the other uses two nodes and then
// swaps which one a place holds.
void expectSameRect(const eng::Rect& a, const eng::Rect& b) {
    EXPECT_EQ(a.origin.x, b.origin.x);
    EXPECT_EQ(a.origin.y, b.origin.y);
    EXPECT_EQ(a.size.width, b.size.width);
    EXPECT_EQ(a.size.height, b.size.height);
}

struct Change {
    const char* what;
    std::function<void(eng::Node&)> apply;
    bool remade;
};

TEST(HitBoxCache, GivesTheBoxOfTheMonsterAsItIsAndMakesItAgainOnlyWhenItChanged) {
    // The changes build on each other, so their order matters: "the same values again" repeats the
    // 33 degrees set by "turned". "moved back" is remade although that position was seen before,
    // because only the latest state is remembered. -0 and 0 compare equal as floats, yet going
    // from one to the other must also remake the box.
    const std::vector<Change> changes = {
        {"nothing", [](eng::Node&) {}, false},
        {"moved", [](eng::Node& n) { n.setPosition(130, 75); }, true},
        {"moved back", [](eng::Node& n) { n.setPosition(120, 75); }, true},
        {"turned", [](eng::Node& n) { n.setRotation(33); }, true},
        {"scaled across", [](eng::Node& n) { n.setScaleX(1.5f); }, true},
        {"scaled up", [](eng::Node& n) { n.setScaleY(0.75f); }, true},
        {"anchored elsewhere",
         [](eng::Node& n) {
             n.setAnchorPoint({0, 1});
         },
         true},
        {"new picture size",
         [](eng::Node& n) {
             n.setContentSize({64, 20});
         },
         true},
        {"the same values again", [](eng::Node& n) { n.setRotation(33); }, false},
        {"hidden", [](eng::Node& n) { n.setVisible(false); }, false},
        {"turn of -0", [](eng::Node& n) { n.setRotation(-0.0f); }, true},
        {"turn of 0", [](eng::Node& n) { n.setRotation(0.0f); }, true},
    };
    auto monster = eng::Node::create();
    monster->setPosition(120, 75);
    monster->setAnchorPoint({0.5f, 0.5f});
    monster->setRotation(10);
    monster->setContentSize({40, 28});
    HitBoxCache cache;
    // This first call makes the box, so the "nothing" step starts with one remembered.
    expectSameRect(cache.hitBoxOf(*monster, 2), hitBox(*monster));
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*monster);
        const std::size_t before = cache.boxesMade();
        expectSameRect(cache.hitBoxOf(*monster, 2), hitBox(*monster));
        expectSameRect(cache.boundsOf(*monster, 2), monster->getBoundingBox());
        // The count covers both calls above: after a change, the hit box and the bounds together
        // cost one making, not two.
        EXPECT_EQ(cache.boxesMade() - before, change.remade ? 1u : 0u);
    }
}

TEST(HitBoxCache, EachPlaceInTheListHasItsOwnBox) {
    auto left = eng::Node::create(), right = eng::Node::create();
    left->setContentSize({40, 40});
    right->setContentSize({40, 40});
    left->setPosition(100, 200);
    right->setPosition(500, 210);
    HitBoxCache cache;
    cache.hitBoxOf(*left, 0);
    cache.hitBoxOf(*right, 1);
    // Both places are filled by now, so these two calls make nothing and the total stays at 2.
    expectSameRect(cache.hitBoxOf(*left, 0), hitBox(*left));
    expectSameRect(cache.hitBoxOf(*right, 1), hitBox(*right));
    EXPECT_EQ(cache.boxesMade(), 2u);
    // A list that changed order: the node now in place 0 gets its own box, not the old one.
    expectSameRect(cache.hitBoxOf(*right, 0), hitBox(*right));
    EXPECT_EQ(cache.boxesMade(), 3u);
}

}  // namespace
