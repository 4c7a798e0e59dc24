// Pair filtering by 32-bit masks and contact-begin delivery after the step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/nodes/node.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "physics_step.h"

namespace eng {
namespace {

using physics_test::kDt;

// Pairs of balls are sent at each other, or placed overlapping, to check which pairs collide and
// which are reported. These masks go into each ball through addBall; left at their defaults they
// let everything collide and report nothing. After a step the world calls the fixture's callback
// for each new touch, which records the contact and then passes it to the test's onContact. That
// hook lets tests change bodies, the callback or the world itself in the middle of delivery, and
// `contacts` shows how many reports still got through.
struct Masks {
    uint32_t category = 0xFFFFFFFFu;
    uint32_t collision = 0xFFFFFFFFu;
    uint32_t contactTest = 0;
    uint32_t pairGroup = 0xFFFFFFFFu;
    uint32_t pairMask = 0xFFFFFFFFu;
};

class PhysicsContactTest : public ::testing::Test {
protected:
    // The contact is recorded before onContact runs, so inside the hook contacts.size() already
    // counts the current one, and the record stands even if the hook destroys the world. No
    // gravity, so the balls move only by their own velocity and by collisions.
    PhysicsContactTest() {
        world->setGravity({0, 0});
        world->setContactBeginCallback([this](PhysicsContact& c) {
            contacts.push_back(c);
            if (onContact) onContact(c);
            return true;
        });
    }

    // A bouncy ball whose node is a child of `root`; the root holds the only reference.
    PhysicsBody* addBall(Vec2 position, Vec2 velocity, Masks masks = {}) {
        // The returned pointer is valid only while the node stays under `root` and keeps its body.
        // Removing the node from its parent destroys both, which the removal tests rely on.
        auto node = Node::create();
        node->setPosition(position);
        auto body = PhysicsBody::createCircle(20, {1, 1, 0});
        body->setGravityEnable(false);
        body->setVelocity(velocity);
        body->setCategoryBitmask(masks.category);
        body->setCollisionBitmask(masks.collision);
        body->setContactTestBitmask(masks.contactTest);
        body->setPairGroupBitmask(masks.pairGroup);
        body->setPairMask(masks.pairMask);
        node->setPhysicsBody(body);
        root->addChild(node);
        world->addBody(body.get());
        return body.get();
    }

    // Needs a live world on each pass; a test whose callback destroys the world has to loop by
    // itself.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) world->step(kDt);
    }

    // The world may report a pair in either order, so tests ask whether a body takes part, not
    // whether it is A or B.
    static bool names(const PhysicsContact& c, const PhysicsBody* body) {
        return c.bodyA == body || c.bodyB == body;
    }

    // `root` comes before `world`, so at teardown the world is destroyed first and the nodes and
    // bodies after it.
    NodePtr root = Node::create();
    // Held by pointer so that a test can destroy the world before the fixture ends, even from
    // inside a callback.
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<PhysicsContact> contacts;
    std::function<void(PhysicsContact&)> onContact;
};

// `collide` and `report` are separate answers: a pair can bounce without a report, or pass through
// and still be reported.
struct MaskCase {
    const char* name;
    Masks a, b;
    bool collide;
    bool report;
};

// A pair collides when each side's category meets the other's collision mask, so one refusal is
// enough. It is reported when either side's category meets the other's contact test mask. Both
// also need each pair group to meet the other's pair mask: groups 1 and 2 with masks 2 and 1 pass,
// since 1 & 1 and 2 & 2 are set, while masks 2 and 4 fail, since 1 & 4 is 0. The high-bit rows
// would fail if masks were cut to 16 bits.
const MaskCase kMaskCases[] = {
    {"Defaults", {}, {}, true, false},
    {"TypeCodesAsBattleSetsThem", {0xFFFFFFFFu, 1, 1}, {0xFFFFFFFFu, 2, 1}, true, true},
    {"MutualCategories", {1, 2, 0}, {2, 1, 0}, true, false},
    {"OneSideRefuses", {1, 2, 0}, {2, 0, 0}, false, false},
    {"OtherSideRefuses", {1, 0, 0}, {2, 1, 0}, false, false},
    {"ReportOnlyFromA", {1, 0, 2}, {2, 0, 0}, false, true},
    {"ReportOnlyFromB", {1, 0, 0}, {2, 0, 1}, false, true},
    {"TestMaskMissesCategory", {4, 0xFFFFFFFFu, 1}, {2, 0xFFFFFFFFu, 1}, true, false},
    {"HighBitsCollide", {0x00010000u, 0x00020000u, 0}, {0x00020000u, 0x00010000u, 0}, true, false},
    {"HighBitReportsAndPasses", {0x80000000u, 0, 0}, {1, 0, 0x80000000u}, false, true},
    {"NothingMeets", {1, 0, 0}, {2, 0, 0}, false, false},
    {"PairedGroupsFollowTheMasks", {0xFFFFFFFFu, 1, 1, 1, 2}, {0xFFFFFFFFu, 2, 1, 2, 1}, true, true},
    {"OwnGroupPairs", {0xFFFFFFFFu, 1, 1, 4, 4}, {0xFFFFFFFFu, 2, 1, 4, 5}, true, true},
    {"UnpairedGroupsNeitherCollideNorReport",
     {0xFFFFFFFFu, 1, 1, 1, 1},
     {0xFFFFFFFFu, 2, 1, 2, 2},
     false,
     false},
    {"PairMaskOnOneSideOnly", {0xFFFFFFFFu, 1, 1, 1, 2}, {0xFFFFFFFFu, 2, 1, 2, 4}, false, false},
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class PhysicsMaskRuleTest : public PhysicsContactTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsMaskRuleTest, CollidesAndReportsAsTheMasksSay) {
    const MaskCase& c = GetParam();
    PhysicsBody* a = addBall({0, 0}, {200, 0}, c.a);
    PhysicsBody* b = addBall({100, 0}, {-200, 0}, c.b);
    // The balls close at 400 per second and touch after 60 points, about 9 steps in. Over the full
    // second, passing through takes them to 200 and -100, while a bounce keeps A left of B, so the
    // order of their x tells which one happened.
    run(60);

    const float ax = a->getNode()->getPositionX(), bx = b->getNode()->getPositionX();
    if (c.collide) {
        EXPECT_LT(ax, bx) << "the balls should have bounced off each other";
    } else {
        EXPECT_GT(ax, bx) << "the balls should have passed through each other";
        EXPECT_NEAR(a->getVelocity().x, 200, 1e-3);
    }
    // Balls that pass through overlap for about 12 steps, so this also checks that a lasting touch
    // is not reported again in each step.
    ASSERT_EQ(contacts.size(), c.report ? 1u : 0u) << "one begin per touch";
    if (c.report) {
        const PhysicsContact& got = contacts[0];
        EXPECT_TRUE(names(got, a) && names(got, b));
        EXPECT_EQ(got.nodeA, got.bodyA->getNode());
        EXPECT_EQ(got.nodeB, got.bodyB->getNode());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsMaskRuleTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Here the collision mask doubles as a type code that the callback reads back. The categories have
// all bits set, so any two nonzero codes collide, and 1 and 13 come back whole even though they
// share a bit.
TEST_F(PhysicsContactTest, CallbackReadsTypeCodesBackFromCollisionMasks) {
    PhysicsBody* pod = addBall({0, 0}, {200, 0}, {0xFFFFFFFFu, 1, 1});
    PhysicsBody* miner = addBall({100, 0}, {0, 0}, {0xFFFFFFFFu, 13, 1});
    std::vector<uint32_t> seen;
    onContact = [&](PhysicsContact& c) {
        seen = {c.bodyA->getCollisionBitmask(), c.bodyB->getCollisionBitmask()};
        EXPECT_EQ(c.nodeA->getPhysicsBody(), c.bodyA);
        EXPECT_EQ(c.nodeB->getPhysicsBody(), c.bodyB);
    };
    run(30);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_TRUE((seen == std::vector<uint32_t>{1, 13}) || (seen == std::vector<uint32_t>{13, 1}));
    EXPECT_EQ(pod->getCollisionBitmask(), 1u);
    EXPECT_EQ(miner->getCollisionBitmask(), 13u);
}

TEST_F(PhysicsContactTest, MaskChangeAppliesToOverlappingPair) {
    // Overlapping from the start: they stay put while the pair does not collide (with or
    // without a contact for reporting), and push apart once it does.
    for (uint32_t contactTest : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(contactTest);
        // The pair from the first pass is still in the world, so the second is placed 500 points
        // away. A's collision mask of 0 blocks the collision from one side, and in the second pass
        // its contact test mask alone makes the pair count as touching.
        PhysicsBody* a = addBall({0, contactTest ? 500.0f : 0.0f}, {0, 0}, {0xFFFFFFFFu, 0, contactTest});
        PhysicsBody* b = addBall({10, contactTest ? 500.0f : 0.0f}, {0, 0});
        run(30);
        EXPECT_FLOAT_EQ(a->getNode()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(b->getNode()->getPositionX(), 10);
        // The balls have overlapped all along, so the new mask has to reach a pair that is already
        // touching. Waiting for them to part and meet again would leave them 10 apart; pushed out,
        // they end near the sum of the radii, 40.
        a->setCollisionBitmask(0xFFFFFFFFu);
        run(30);
        EXPECT_GT(b->getNode()->getPositionX() - a->getNode()->getPositionX(), 39);
    }
}

TEST_F(PhysicsContactTest, PairMaskChangeAppliesToOverlappingPair) {
    // An unpaired couple overlaps undisturbed and unreported; paired, it pushes apart and reports;
    // unpaired again while touching, a new touch is not reported.
    PhysicsBody* a = addBall({0, 0}, {0, 0}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, 1});
    PhysicsBody* b = addBall({10, 0}, {0, 0}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 2, 2});
    run(30);
    EXPECT_FLOAT_EQ(b->getNode()->getPositionX() - a->getNode()->getPositionX(), 10);
    EXPECT_TRUE(contacts.empty());
    // Mask 3 holds the bits of both groups, 1 and 2. Both balls need it, because the pair is
    // joined only when each mask accepts the other's group.
    a->setPairMask(3);
    b->setPairMask(3);
    run(30);
    EXPECT_GT(b->getNode()->getPositionX() - a->getNode()->getPositionX(), 39);
    EXPECT_EQ(contacts.size(), 1u);
    // Going back on one side is enough: 2 no longer meets A's group 1. B then moves about 100
    // points left, right through A, and the count stays at 1.
    b->setPairMask(2);
    b->setVelocity({-200, 0});
    run(30);
    EXPECT_LT(b->getNode()->getPositionX(), a->getNode()->getPositionX()) << "passed through";
    EXPECT_EQ(contacts.size(), 1u);
}

TEST_F(PhysicsContactTest, DisabledBodyIsPassedThroughUntilEnabled) {
    Masks reporting{0xFFFFFFFFu, 1, 1};
    PhysicsBody* mover = addBall({0, 0}, {300, 0}, reporting);
    PhysicsBody* wall = addBall({100, 0}, {0, 0}, reporting);
    // Disabled after joining: the body stays in the world but neither blocks nor reports. The
    // mover covers 150 points in half a second and ends beyond it.
    wall->setEnabled(false);
    run(30);
    EXPECT_TRUE(wall->isInWorld());
    EXPECT_FALSE(wall->isEnabled());
    EXPECT_GT(mover->getNode()->getPositionX(), 100);
    EXPECT_TRUE(contacts.empty());

    // Put back at the start, the mover still has its speed of 300 and meets the wall again after
    // 60 points, about 12 steps. This time the wall is on, so the touch counts as a new one and is
    // reported once.
    mover->getNode()->setPosition(0, 0);
    wall->setEnabled(true);
    run(30);
    EXPECT_LT(mover->getNode()->getPositionX(), wall->getNode()->getPositionX());
    EXPECT_EQ(contacts.size(), 1u);
}

// Two pairs that begin touching in the same step; the first delivery acts on the other pair.
enum class Removal { RemoveFromWorld, Disable, DestroyNode, DetachBodyFromNode, DestroyOwnNodesToo };

struct RemovalCase {
    const char* name;
    Removal removal;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class PhysicsRemovalInCallbackTest : public PhysicsContactTest,
                                     public ::testing::WithParamInterface<RemovalCase> {};

// The two pairs are copies of each other 500 points apart, so both touches begin in the same step
// and both are waiting when the first is delivered. Whatever the callback does to the other pair
// must cancel its waiting contact.
TEST_P(PhysicsRemovalInCallbackTest, StaleContactIsNotDelivered) {
    const Masks m{0xFFFFFFFFu, 2, 1};
    PhysicsBody* p = addBall({0, 0}, {200, 0}, m);
    PhysicsBody* q = addBall({100, 0}, {-200, 0}, m);
    PhysicsBody* r = addBall({0, 500}, {200, 0}, m);
    PhysicsBody* s = addBall({100, 500}, {-200, 0}, m);

    onContact = [&](PhysicsContact& c) {
        // The current contact is already counted, so this skips a second delivery. It would still
        // be recorded, and the final count of 1 would then fail.
        if (contacts.size() > 1) return;
        // Either pair may be delivered first, so the target is picked from the one that has not
        // been.
        PhysicsBody* target = names(c, p) ? r : p;
        switch (GetParam().removal) {
            case Removal::RemoveFromWorld:
                target->removeFromWorld();
                break;
            case Removal::Disable:
                // The mildest case: the body is alive and still in the world, so delivery has to
                // check more than whether it exists.
                target->setEnabled(false);
                break;
            case Removal::DestroyNode:
                // `root` holds the only reference, so this destroys the node and its body with a
                // contact still waiting on them.
                target->getNode()->removeFromParent(true);
                break;
            case Removal::DetachBodyFromNode:
                target->getNode()->setPhysicsBody(nullptr);
                break;
            case Removal::DestroyOwnNodesToo:
                // Destroys the very nodes whose contact is being delivered, as well as the target.
                // The pair must stay readable until the callback returns, although its bodies have
                // already left the world.
                c.nodeA->removeFromParent(true);
                c.nodeB->removeFromParent(true);
                target->getNode()->removeFromParent(true);
                // Held by the world until the callback returns.
                EXPECT_EQ(c.nodeA->getPhysicsBody(), c.bodyA);
                EXPECT_FALSE(c.bodyB->isInWorld());
                break;
        }
    };
    run(60);
    ASSERT_EQ(contacts.size(), 1u);
    (void)q;
    (void)s;
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsRemovalInCallbackTest,
                         ::testing::Values(RemovalCase{"RemoveFromWorld", Removal::RemoveFromWorld},
                                           RemovalCase{"Disable", Removal::Disable},
                                           RemovalCase{"DestroyNode", Removal::DestroyNode},
                                           RemovalCase{"DetachBodyFromNode", Removal::DetachBodyFromNode},
                                           RemovalCase{"DestroyOwnNodesToo", Removal::DestroyOwnNodesToo}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsContactTest, CallbackMayAddBodies) {
    const Masks m{0xFFFFFFFFu, 2, 1};
    addBall({0, 0}, {200, 0}, m);
    addBall({100, 0}, {-200, 0}, m);
    PhysicsBody* added = nullptr;
    // Joins the world while contacts are being delivered. At x = 1000 the new ball is out of reach
    // of the others, so it causes no contacts of its own.
    onContact = [&](PhysicsContact&) { added = addBall({1000, 0}, {60, 0}); };
    run(30);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(world->bodyCount(), 3u);
    const float x = added->getNode()->getPositionX();
    run(1);
    // The number of steps left after the contact is not fixed, so only one more is measured: 60
    // points per second is 1 point per step.
    EXPECT_NEAR(added->getNode()->getPositionX() - x, 1.0f, 1e-3);
}

TEST_F(PhysicsContactTest, CallbackMayClearItself) {
    const Masks m{0xFFFFFFFFu, 2, 1};
    addBall({0, 0}, {200, 0}, m);
    addBall({100, 0}, {-200, 0}, m);
    addBall({0, 500}, {200, 0}, m);
    addBall({100, 500}, {-200, 0}, m);
    int calls = 0;
    // Replaces the fixture's callback, so the contact has to be recorded here by hand.
    world->setContactBeginCallback([this, &calls](PhysicsContact& c) {
        // The running function drops itself from the world, which has to keep it alive until it
        // returns. The second pair began in the same step, but with no callback left it is not
        // delivered, so `calls` stays at 1.
        world->setContactBeginCallback(nullptr);
        contacts.push_back(c);  // the captures must still be alive here
        ++calls;
        return true;
    });
    run(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsContactTest, StepFromInsideCallbackIsIgnored) {
    const Masks m{0xFFFFFFFFu, 2, 1};
    PhysicsBody* a = addBall({0, 0}, {200, 0}, m);
    addBall({100, 0}, {-200, 0}, m);
    addBall({0, 500}, {200, 0}, m);
    addBall({100, 500}, {-200, 0}, m);
    float xSeen = 0;
    onContact = [&](PhysicsContact&) {
        xSeen = a->getNode()->getPositionX();
        // Runs while the outer step is still delivering. It must do nothing: moving bodies here
        // would change the state under the contacts still waiting, and could deliver them twice.
        world->step(kDt);
        EXPECT_EQ(a->getNode()->getPositionX(), xSeen);
    };
    run(60);
    EXPECT_EQ(contacts.size(), 2u) << "each begin once";
}

TEST_F(PhysicsContactTest, CallbackMayDestroyTheWorld) {
    const Masks m{0xFFFFFFFFu, 2, 1};
    addBall({0, 0}, {200, 0}, m);
    PhysicsBody* q = addBall({100, 0}, {-200, 0}, m);
    addBall({0, 500}, {200, 0}, m);
    addBall({100, 500}, {-200, 0}, m);
    // Destroys the world inside its own step, with the second pair's contact still waiting. The
    // step has to notice this and return without touching its members or delivering that contact.
    onContact = [&](PhysicsContact&) { world.reset(); };
    // run() would call through the null pointer after the reset, so the world is checked before
    // each step.
    for (int i = 0; i < 60 && world; ++i) world->step(kDt);
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(contacts.size(), 1u);
    // `root` still owns the node, so the body is alive and must know that its world is gone.
    EXPECT_FALSE(q->isInWorld());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A body's radius is in its node's space: a node drawn at twice its size touches at twice the reach.
TEST(PhysicsScale, RadiusGrowsWithTheNodesWorldScale) {
    for (float scale : {1.0f, 2.0f}) {
        PhysicsWorld world;
        world.setGravity({0, 0});
        int contacts = 0;
        world.setContactBeginCallback([&](PhysicsContact&) {
            ++contacts;
            return true;
        });
        auto root = Node::create();
        // The scale is on the parent and not on the balls' own nodes, so the radius must follow
        // the scale combined from all ancestors.
        root->setScale(scale);
        std::vector<PhysicsBody*> bodies;
        // Positions are local to the scaled root: at scale 2 the second ball sits at 30, which is
        // 60 in the world. The distance is thus the same in both passes and only the reach
        // differs.
        for (float x : {0.0f, 60.0f / scale}) {  // 60 points apart in the world
            auto node = Node::create();
            node->setPosition(x, 0);
            auto body = PhysicsBody::createCircle(20);
            body->setGravityEnable(false);
            body->setContactTestBitmask(1);
            node->setPhysicsBody(body);
            root->addChild(node);
            world.addBody(body.get());
        }
        // One step is enough, because the balls do not move: at scale 2 they overlap from the
        // start, and that must count as a touch beginning.
        world.step(1.0f / 60);
        // Radii of 20 points reach 40 of the 60; doubled they reach 80 and touch.
        EXPECT_EQ(contacts, scale == 1.0f ? 0 : 1) << "scale " << scale;
    }
}

}  // namespace
}  // namespace eng
