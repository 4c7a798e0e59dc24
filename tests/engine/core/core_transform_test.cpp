/*
 * Checks where nodes end up on the screen and how a parent keeps its children. The box tests set
 * up a lone node from a table and compare its bounding box with figures worked out by hand; the
 * conversion tests carry points to the world and back through nested nodes. The tree tests add and
 * remove children, read back their order, and watch weak pointers to see when a node is let go.
 * Tests that depend on a child's exit call onEnter on the root first and onExit at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/nodes/node.h"

namespace {

// One node's settings and the box expected from them, as lower-left corner and size. Rotation is
// in degrees, clockwise.
struct BoxCase {
    const char* what;
    eng::Size content;
    eng::Vec2 anchor;
    eng::Vec2 position;
    float scaleX, scaleY, rotation;
    eng::Rect expected;
};

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheAxisAlignedBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    auto node = eng::Node::create();
    node->setContentSize(c.content);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    const eng::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.what;
}

// With the top-left anchor, 40 x 20 at scale 2 is 80 x 40 hanging down from (0, 640), so the box
// starts at y 640 - 40 = 600. With uneven scale the content is 20 x 60, and half of it lies on
// each side of the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"origin anchor", {40, 20}, {0, 0}, {10, 10}, 1, 1, 0, {10, 10, 40, 20}},
        BoxCase{"centre anchor", {40, 20}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {80, 90, 40, 20}},
        BoxCase{"top-left anchor scaled", {40, 20}, {0, 1}, {0, 640}, 2, 2, 0, {0, 600, 80, 40}},
        BoxCase{"uneven scale", {40, 20}, {0.5f, 0.5f}, {0, 0}, 0.5f, 3, 0, {-10, -30, 20, 60}},
        BoxCase{"quarter turn swaps the sides", {40, 20}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-10, -20, 20, 40}},
        // A 45 degree turn of a 10 x 10 square spans its diagonal both ways.
        BoxCase{"eighth turn",
                {10, 10},
                {0.5f, 0.5f},
                {0, 0},
                1,
                1,
                45,
                {-7.0711f, -7.0711f, 14.1421f, 14.1421f}},
        BoxCase{"negative scale mirrors", {40, 20}, {0, 0}, {0, 0}, -1, 1, 0, {-40, 0, 40, 20}}));

TEST(NodeTransform, RotationIsClockwiseOnAYUpScreen) {
    auto node = eng::Node::create();
    node->setRotation(90);
    // The node's +x axis points down the screen after a clockwise quarter turn.
    const eng::Vec2 p = node->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTripThroughNestedParents) {
    auto root = eng::Node::create();
    auto parent = eng::Node::create();
    auto child = eng::Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(30);
    child->setPosition(5, 7);
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setScale(0.5f, 1.5f);

    const eng::Vec2 local{3, 4};
    const eng::Vec2 world = child->convertToWorldSpace(local);
    const eng::Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
    // The child's anchor point lands where the parent puts the child's position.
    const eng::Vec2 anchorWorld = child->convertToWorldSpace({5, 5});
    // Worked through for the parent: (5, 7) doubles to (10, 14), turns 30 degrees clockwise to
    // about (15.66, 7.12), and moves to (115.66, 57.12).
    const eng::Vec2 expected = parent->convertToWorldSpace({5, 7});
    EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3);
    EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3);
}

// The anchor is off centre on purpose. The box spans x 90 to 130; mirroring it about the anchor at
// 100 would give 70 to 110, which a centred anchor would not reveal.
TEST(NodeTransform, FlipDoesNotMoveTheBox) {
    auto node = eng::Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.25f, 0.5f});
    node->setPosition(100, 100);
    const eng::Rect before = node->getBoundingBox();
    node->setFlippedX(true);
    EXPECT_EQ(node->getBoundingBox(), before);
}

TEST(NodeTree, ChildrenDrawInZOrderThenArrival) {
    auto root = eng::Node::create();
    auto a = eng::Node::create(), b = eng::Node::create(), c = eng::Node::create(), d = eng::Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    const auto& kids = root->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], d);
    EXPECT_EQ(kids[2], a);
    EXPECT_EQ(kids[3], c);
    c->setLocalZOrder(-5);
    EXPECT_EQ(root->getChildren()[0], c);
}

TEST(NodeTree, RemovedNodeLivesWhileAListHoldsIt) {
    auto root = eng::Node::create();
    std::weak_ptr<eng::Node> watch;
    std::vector<eng::NodePtr> list;
    {
        auto n = eng::Node::create();
        watch = n;
        root->addChild(n, 0, 7);
        // Once the block ends, the parent and this list are the two owners, so removal leaves the
        // list as the last.
        list.push_back(n);
    }
    root->removeChildByTag(7);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(list[0]->getParent(), nullptr);
    list.clear();
    EXPECT_TRUE(watch.expired());
}

// Nodes that leave a parent in any order, by pointer, by tag or all at once, among newcomers: the
// children read back are always the ones still there, in z-order then arrival, and a node leaves
// go of the parent's hold on it at once.
TEST(NodeTree, ChildrenReadBackInOrderWhateverLeavesAndWhen) {
    auto root = eng::Node::create();
    root->onEnter();
    struct Kept {
        eng::NodePtr node;
        int z;
        int arrival;
    };
    std::vector<Kept> model;
    int arrivals = 0;
    auto add = [&](int tag) {
        auto n = eng::Node::create();
        // Spreads the tags over z -1, 0 and 1 in turn, so arrival order and drawing order differ.
        const int z = tag % 3 - 1;
        root->addChild(n, z, tag);
        model.push_back({n, z, arrivals++});
    };
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<Kept> sorted = model;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Kept& a, const Kept& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        const auto& kids = root->getChildren();
        ASSERT_EQ(kids.size(), sorted.size());
        for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i], sorted[i].node) << i;
    };
    auto drop = [&](int tag, bool byTag) {
        auto it = std::find_if(model.begin(), model.end(),
                               [tag](const Kept& k) { return k.node->getTag() == tag; });
        ASSERT_NE(it, model.end());
        std::weak_ptr<eng::Node> watch = it->node;
        eng::Node* raw = it->node.get();
        // The model holds a strong reference too and must let go before the removal, or the weak
        // pointer could not expire. raw stays valid until then because the parent still owns the
        // node.
        model.erase(it);
        if (byTag)
            root->removeChildByTag(tag);
        else
            root->removeChild(raw);
        EXPECT_TRUE(watch.expired()) << tag;  // nothing but the parent held it
    };

    for (int tag = 0; tag < 100; ++tag) add(tag);
    // Takes 34 of the 100, even tags by tag and odd ones by pointer, and with them the whole of
    // layer z -1.
    for (int tag = 0; tag < 100; tag += 3) drop(tag, tag % 2 == 0);  // fewer than half: holes stay
    expectSame("a third gone");
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    EXPECT_EQ(root->getChildByTag(4)->getTag(), 4);
    for (int tag = 100; tag < 120; ++tag) add(tag);
    for (int tag = 1; tag < 120; tag += 3) drop(tag, false);  // past half: closed up meanwhile
    expectSame("two thirds gone, with newcomers");
    root->removeChild(nullptr);
    expectSame("nothing to remove");

    // Keeps the nodes alive after both the parent and the model drop them, so that their parent
    // pointers can still be read.
    std::vector<eng::NodePtr> held;
    for (const Kept& k : model) held.push_back(k.node);
    root->removeAllChildren();
    model.clear();
    expectSame("all gone");
    for (const auto& n : held) EXPECT_EQ(n->getParent(), nullptr);
    add(500);
    expectSame("a newcomer after all");
    root->onExit();
}

// A child whose exit takes a sibling out first still leaves itself, not a neighbour.
class TakesSiblingAlong : public eng::Node {
public:
    eng::Node* sibling = nullptr;
    void onExit() override {
        Node::onExit();
        if (sibling) sibling->removeFromParent();
    }
};

// The leaver starts at index 1, and its exit removes the child at index 0, which moves it down by
// one. A removal that trusted the index found beforehand would then take out last instead. The
// root is entered first so that the removal calls the leaver's onExit.
TEST(NodeTree, AChildWhoseExitRemovesASiblingLeavesItself) {
    auto root = eng::Node::create();
    root->onEnter();
    auto first = eng::Node::create(), last = eng::Node::create();
    auto leaver = std::make_shared<TakesSiblingAlong>();
    root->addChild(first);
    root->addChild(leaver);
    root->addChild(last);
    leaver->sibling = first.get();
    root->removeChild(leaver.get());
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0], last);
    EXPECT_EQ(leaver->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(last->getParent(), root.get());
    root->onExit();
}

}  // namespace
