// Bodies move their nodes through any parent transform; nodes the game moves move their bodies.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/nodes/node.h"
#include "engine/core/nodes/scene.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "physics_step.h"

namespace eng {
namespace {

using physics_test::kDt;

// One parent transform to run the fixture under. bodyOffset shifts the body away from the node in
// world points: the tests add it unscaled, so {8, -4} under a parent of scale 2 still means {8,
// -4}.
struct ParentCase {
    const char* name;
    Vec2 position;
    float scale;
    float rotation;
    Vec2 bodyOffset;
};

const ParentCase kParents[] = {
    {"Identity", {0, 0}, 1, 0, {0, 0}},
    {"Offset", {300, -40}, 1, 0, {0, 0}},
    {"Scaled", {50, 60}, 2, 0, {0, 0}},
    {"ShrunkAndRotated", {-20, 10}, 0.5f, 90, {0, 0}},
    {"BodyOffsetFromNode", {300, -40}, 2, 0, {8, -4}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ParentCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

class PhysicsNodeSyncTest : public ::testing::TestWithParam<ParentCase> {
protected:
    // The node is placed and attached to its parent before the body joins the world, so the first
    // test can check the body's position without taking a step. Gravity is zero, which leaves
    // displacement as plain velocity times time.
    PhysicsNodeSyncTest() {
        const ParentCase& c = GetParam();
        world.setGravity({0, 0});
        parent->setPosition(c.position);
        parent->setScale(c.scale);
        parent->setRotation(c.rotation);
        node->setPosition(10, 20);
        body = PhysicsBody::createCircle(15, {}, c.bodyOffset);
        node->setPhysicsBody(body);
        parent->addChild(node);
        world.addBody(body.get());
    }

    Vec2 nodeWorld() const { return parent->convertToWorldSpace(node->getPosition()); }

    void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-2f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
    }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.step(kDt);
    }

    // Declared first and so destroyed last: the world gets the body as a raw pointer and must not
    // go before the nodes and body below.
    PhysicsWorld world;
    NodePtr parent = Node::create();
    NodePtr node = Node::create();
    std::shared_ptr<PhysicsBody> body;
};

TEST_P(PhysicsNodeSyncTest, BodyStartsAtNodeWorldPositionPlusOffset) {
    expectNear(body->getWorldPosition(), nodeWorld() + GetParam().bodyOffset, 1e-4f);
}

TEST_P(PhysicsNodeSyncTest, NodeFollowsBodyInWorldSpace) {
    const Vec2 start = nodeWorld();
    body->setVelocity({120, -60});  // world points per second
    body->setAngularVelocity(3);
    run(30);
    // 30 steps are half a second, so {120, -60} gives {60, -30} in world points. Under the parent
    // of scale 2 the node's own position changes by only half of that.
    expectNear(nodeWorld(), start + Vec2(60, -30));
    expectNear(body->getWorldPosition(), nodeWorld() + GetParam().bodyOffset);
    EXPECT_EQ(node->getRotation(), 0) << "physics does not rotate nodes";
}

TEST_P(PhysicsNodeSyncTest, NodeMovedByGameTeleportsItsBody) {
    body->setVelocity({60, 0});
    run(10);
    node->setPosition(-100, 40);
    // Read after the move but before the step, so the one step that follows adds just 60 / 60 = 1
    // point of travel.
    const Vec2 moved = nodeWorld();
    world.step(kDt);
    expectNear(nodeWorld(), moved + Vec2(1, 0));
    expectNear(body->getWorldPosition(), moved + Vec2(1, 0) + GetParam().bodyOffset);
    EXPECT_NEAR(body->getVelocity().x, 60, 1e-3) << "a teleport keeps the velocity";
}

TEST_P(PhysicsNodeSyncTest, MovingTheParentCarriesTheBody) {
    body->setVelocity({60, 0});
    run(10);
    const Vec2 before = nodeWorld();
    parent->setPosition(parent->getPosition() + Vec2(200, -100));
    world.step(kDt);
    // 200 from the parent's move plus 1 from one step at 60 points a second.
    expectNear(nodeWorld(), before + Vec2(201, -100));
}

// Compares exactly, without a tolerance: writing a resting body's position back through a scaled
// or rotated parent could change the last bits.
TEST_P(PhysicsNodeSyncTest, StillBodyLeavesNodePositionBitExact) {
    node->setPosition(10.1f, 3.3f);
    const Vec2 placed = node->getPosition();
    run(10);
    EXPECT_EQ(node->getPosition(), placed);
}

// gtest needs these names to be unique and made of letters and digits, since they become part of
// the test names.
INSTANTIATE_TEST_SUITE_P(Parents, PhysicsNodeSyncTest, ::testing::ValuesIn(kParents),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsSceneTest, BodiesJoinOnEnterAndLeaveWithCleanup) {
    auto scene = Scene::createWithPhysics();
    PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    auto layer = Node::create();
    scene->addChild(layer);
    auto early = Node::create();
    auto earlyBody = PhysicsBody::createCircle(10);
    early->setPhysicsBody(earlyBody);
    layer->addChild(early);
    EXPECT_FALSE(earlyBody->isInWorld());

    scene->onEnter();
    EXPECT_TRUE(earlyBody->isInWorld());
    auto late = Node::create();
    layer->addChild(late);
    // The layer is already running, so attaching a body here joins the world at once, with no
    // second onEnter.
    late->setPhysicsBody(PhysicsBody::createCircle(10));
    EXPECT_EQ(world->bodyCount(), 2u);

    early->removeFromParent(true);
    EXPECT_FALSE(earlyBody->isInWorld());
    EXPECT_EQ(world->bodyCount(), 1u);
    layer->addChild(early);  // re-entering does not bring a removed body back
    EXPECT_FALSE(earlyBody->isInWorld());
    world->step(kDt);
}

}  // namespace
}  // namespace eng
