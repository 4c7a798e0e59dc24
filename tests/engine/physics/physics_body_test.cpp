// Body motion: velocity and its limits, gravity, static bodies, enabling and leaving a world.

#include "engine/physics/physics_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/nodes/node.h"
#include "engine/physics/physics_world.h"
#include "physics_step.h"

namespace eng {
namespace {

using physics_test::kDt;

// Each test puts balls made by makeBall into a PhysicsWorld, steps it by the fixed kDt and
// compares node positions and body state with motion worked out by hand. The expected numbers rest
// on 60 steps making one second. Settings go to the body, before or after it joins; the steps then
// move the body and its node together. The fixture owns the nodes, and through them the bodies, so
// the raw pointers handed to a world stay valid while a test runs. Tests that need several setups
// build a fresh local world for each case.
class PhysicsBodyTest : public ::testing::Test {
protected:
    // A node at `position` (no parent, so its position is its world position) with a body.
    std::shared_ptr<PhysicsBody> makeBall(Vec2 position, float radius = 20, PhysicsMaterial material = {}) {
        // The caller gets only the body, so the node has to be stored in `nodes`; otherwise it
        // would die on return and getNode() would have nothing to give. The body has not joined a
        // world yet, which lets a test choose what to set before and after joining.
        auto node = Node::create();
        node->setPosition(position);
        auto body = PhysicsBody::createCircle(radius, material);
        node->setPhysicsBody(body);
        nodes.push_back(node);
        return body;
    }

    // 60 steps are one second of motion, so run(30) moves a body by half its velocity.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.step(kDt);
    }

    // Declared before `world`, so it is destroyed after it: at teardown the world goes first,
    // while the bodies it lists are still alive.
    std::vector<NodePtr> nodes;
    PhysicsWorld world;
};

// Half a second at (120, -60) adds (60, -30) to the start: 10 + 60 = 70 and 20 - 30 = -10. Gravity
// is off so that y changes by the velocity alone.
TEST_F(PhysicsBodyTest, VelocityIsInPointsPerSecond) {
    auto body = makeBall({10, 20});
    body->setGravityEnable(false);
    body->setVelocity({120, -60});
    world.addBody(body.get());
    run(30);
    EXPECT_NEAR(body->getNode()->getPositionX(), 70, 1e-2);
    EXPECT_NEAR(body->getNode()->getPositionY(), -10, 1e-2);
    EXPECT_NEAR(body->getVelocity().x, 120, 1e-3);
    EXPECT_NEAR(body->getVelocity().y, -60, 1e-3);
}

// Gravity stays on and the ball has a velocity, so a step that ran at all, forwards or backwards,
// would move the node off the exact origin.
TEST_F(PhysicsBodyTest, ZeroOrNegativeTimeDoesNotStep) {
    auto body = makeBall({0, 0});
    body->setVelocity({100, 0});
    world.addBody(body.get());
    world.step(0);
    world.step(-kDt);
    EXPECT_EQ(body->getNode()->getPosition(), Vec2(0, 0));
}

// `expectedSpeed` is a length, not a vector: (600, 800) has length 1000 and (180, 240) has 300. A
// case expects the smaller of that length and the limit, or the length itself when the limit is
// zero or negative.
struct SpeedLimitCase {
    const char* name;
    float limit;
    Vec2 velocity;
    float expectedSpeed;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing case is printed as raw bytes.
void PrintTo(const SpeedLimitCase& c, std::ostream* os) { *os << c.name; }

class PhysicsVelocityLimitTest : public PhysicsBodyTest,
                                 public ::testing::WithParamInterface<SpeedLimitCase> {};

TEST_P(PhysicsVelocityLimitTest, SpeedIsClampedFromTheFirstStep) {
    const SpeedLimitCase& c = GetParam();
    auto body = makeBall({0, 0});
    body->setGravityEnable(false);
    body->setVelocityLimit(c.limit);
    world.addBody(body.get());
    // Set after joining and with the limit already in place, so the one step below has to do the
    // clamping. For a limit of 500 the node may travel at most 500 / 60, about 8.3 points; moving
    // first and clamping afterwards would give 16.7.
    body->setVelocity(c.velocity);
    world.step(kDt);

    const Vec2 v = body->getVelocity();
    EXPECT_NEAR(v.length(), c.expectedSpeed, 1e-2);
    // Direction is kept.
    EXPECT_NEAR(v.x * c.velocity.y - v.y * c.velocity.x, 0, 1e-2);
    // The body never travelled faster than the limit, even during the step that set it.
    EXPECT_NEAR(body->getNode()->getPosition().length(), c.expectedSpeed * kDt, 1e-3);
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsVelocityLimitTest,
                         ::testing::Values(SpeedLimitCase{"AboveLimit", 500, {600, 800}, 500},
                                           SpeedLimitCase{"AboveLimitBackwards", 500, {-600, -800}, 500},
                                           SpeedLimitCase{"BelowLimit", 500, {180, 240}, 300},
                                           SpeedLimitCase{"ZeroMeansNone", 0, {600, 800}, 1000},
                                           SpeedLimitCase{"NegativeMeansNone", -1, {600, 800}, 1000}),
                         [](const auto& p) { return std::string(p.param.name); });

// The light ball starts at rest and gains its speed from the solver, not from a setter. An elastic
// hit by a much heavier ball at 400 would throw it off at nearly 800, so the limit has to hold
// after collisions are resolved too. The 60-point gap closes in 0.15 s, about 9 of the 30 steps.
TEST_F(PhysicsBodyTest, SpeedLimitHoldsAfterACollision) {
    world.setGravity({0, 0});
    auto light = makeBall({100, 0}, 20, {0.1f, 1, 0});
    light->setVelocityLimit(100);
    auto heavy = makeBall({0, 0}, 20, {10, 1, 0});
    heavy->setVelocity({400, 0});
    world.addBody(light.get());
    world.addBody(heavy.get());
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        world.step(kDt);
        fastest = std::max(fastest, light->getVelocity().length());
    }
    // The peak is checked from both sides: below 100 would mean that the hit never came or was too
    // weak, above it that one step let the ball go too fast.
    EXPECT_NEAR(fastest, 100, 1e-2) << "knocked up to the limit, never past it";
}

TEST_F(PhysicsBodyTest, AngularVelocityIsClampedToItsLimit) {
    struct Case {
        float limit, set, expected;
    };
    // Zero means something else here than for the linear limit: it stops all spin, where a linear
    // limit of 0 means no limit. A negative limit is no limit in both. The sign of the spin
    // survives clamping, so -10 under a limit of 2 gives -2.
    const Case cases[] = {{0, 5, 0}, {2, 10, 2}, {2, -10, -2}, {2, 1.5f, 1.5f}, {-1, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " set " << c.set);
        // The node stays in the fixture's list, so each body outlives this world and is left
        // detached when the world goes at the end of the pass.
        PhysicsWorld w;
        auto body = makeBall({0, 0});
        body->setGravityEnable(false);
        body->setAngularVelocityLimit(c.limit);
        w.addBody(body.get());
        body->setAngularVelocity(c.set);
        w.step(kDt);
        EXPECT_FLOAT_EQ(body->getAngularVelocity(), c.expected);
    }
}

TEST_F(PhysicsBodyTest, AngularLimitZeroNeverSpinsFromFrictionContact) {
    // A ball hitting a fast-spinning rough ball picks up spin, unless its angular limit is 0.
    for (float limit : {-1.0f, 0.0f}) {
        SCOPED_TRACE(limit);
        PhysicsWorld w;
        w.setGravity({0, 0});
        auto spinner = makeBall({0, 0}, 20, {1, 0, 1});
        spinner->setAngularVelocity(20);
        // The 5-point offset makes the hit slightly off centre. Contact comes when the centres are
        // 40 apart, after about 20 points of travel at 150 per second, well within the 30 steps.
        auto ball = makeBall({60, 5}, 20, {1, 0, 1});
        ball->setVelocity({-150, 0});
        ball->setAngularVelocityLimit(limit);
        w.addBody(spinner.get());
        w.addBody(ball.get());
        float maxSpin = 0;
        for (int i = 0; i < 30; ++i) {
            w.step(kDt);
            maxSpin = std::max(maxSpin, std::abs(ball->getAngularVelocity()));
        }
        if (limit == 0) {
            // Compared exactly: a locked body must not gain even a tiny spin in a single step,
            // which is why the peak over all steps is taken. The unlimited pass shows that this
            // same contact does cause spin.
            EXPECT_EQ(maxSpin, 0);
        } else {
            EXPECT_GT(maxSpin, 0.5f);
        }
    }
}

TEST_F(PhysicsBodyTest, GravityFlagDecidesWhetherTheBodyFalls) {
    EXPECT_EQ(world.getGravity(), Vec2(0, -98));
    auto falling = makeBall({0, 0});
    auto floating = makeBall({100, 0});
    floating->setGravityEnable(false);
    world.addBody(falling.get());
    world.addBody(floating.get());
    run(60);
    EXPECT_NEAR(falling->getVelocity().y, -98, 0.1);
    // Velocity is updated before position, so step k moves the node by k * 98 * kDt * kDt. Summed
    // over 60 steps this gives 98 * 1830 / 3600, about 49.8 points, where the continuous formula
    // gives 49. The tolerance of 0.1 tells the two apart.
    EXPECT_NEAR(falling->getNode()->getPositionY(), -98 * kDt * kDt * 60 * 61 / 2, 0.1);
    EXPECT_EQ(floating->getVelocity(), Vec2(0, 0));
    EXPECT_EQ(floating->getNode()->getPosition(), Vec2(100, 0));

    // Both the world's gravity and the body's flag are changed after the body has joined, and must
    // take effect from the next step: one second at 50 gives a speed of 50.
    world.setGravity({50, 0});
    EXPECT_EQ(world.getGravity(), Vec2(50, 0));
    floating->setGravityEnable(true);
    run(60);
    EXPECT_NEAR(floating->getVelocity().x, 50, 0.1);
}

TEST_F(PhysicsBodyTest, SettingsMadeBeforeJoiningApplyOnJoin) {
    auto body = makeBall({0, 0});
    body->setGravityEnable(false);
    body->setVelocity({300, 400});
    // The limit comes after a velocity of length 500 and does not cut it at once. The body still
    // reads (300, 400) before and just after joining; only the first step brings it down to 250.
    body->setVelocityLimit(250);
    body->setAngularVelocity(9);
    body->setAngularVelocityLimit(3);
    body->setCategoryBitmask(6);
    body->setCollisionBitmask(10);
    body->setContactTestBitmask(1);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(body->getVelocity(), Vec2(300, 400));

    world.addBody(body.get());
    EXPECT_TRUE(body->isInWorld());
    EXPECT_EQ(body->getWorld(), &world);
    EXPECT_NEAR(body->getVelocity().x, 300, 1e-3);
    world.step(kDt);
    EXPECT_NEAR(body->getVelocity().length(), 250, 1e-2);
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 3);
    EXPECT_EQ(body->getCategoryBitmask(), 6u);
    EXPECT_EQ(body->getCollisionBitmask(), 10u);
    EXPECT_EQ(body->getContactTestBitmask(), 1u);
}

TEST_F(PhysicsBodyTest, StaticBodyStaysAndStopsOthers) {
    // The wall keeps its gravity flag on, so staying at exactly (100, 0) also shows that a static
    // body does not fall.
    auto wall = makeBall({100, 0});
    wall->setDynamic(false);
    auto ball = makeBall({0, 0}, 20, {1, 0, 0});
    ball->setGravityEnable(false);
    ball->setVelocity({200, 0});
    world.addBody(wall.get());
    world.addBody(ball.get());
    run(60);
    EXPECT_EQ(wall->getNode()->getPosition(), Vec2(100, 0));
    // Two radii of 20 stop the ball's centre at 100 - 40 = 60, with one point of slack allowed.
    // Unhindered it would have reached 200.
    EXPECT_LT(ball->getNode()->getPositionX(), 61);

    // Made dynamic without leaving the world, the wall now falls under the default gravity.
    wall->setDynamic(true);
    EXPECT_TRUE(wall->isDynamic());
    run(30);
    EXPECT_LT(wall->getNode()->getPositionY(), 0);
}

TEST_F(PhysicsBodyTest, DisabledBodyStaysInWorldAndHoldsStill) {
    auto body = makeBall({0, 0});
    body->setGravityEnable(false);
    world.addBody(body.get());
    body->setVelocity({60, 0});
    body->setEnabled(false);
    run(30);
    EXPECT_TRUE(body->isInWorld());
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(body->getNode()->getPosition(), Vec2(0, 0));

    // Moved by the game while off, it comes back where its node is.
    body->getNode()->setPosition(200, 100);
    // This step runs with the body still off, so it must not pull the node back to where the body
    // was. Once enabled, the body goes on from x = 200 with the velocity it had before: half a
    // second at 60 leads to 230.
    run(1);
    body->setEnabled(true);
    run(30);
    EXPECT_NEAR(body->getNode()->getPositionX(), 230, 1e-2);
    EXPECT_EQ(body->getNode()->getPositionY(), 100);
}

// A still body allowed to sleep leaves the steps (after half a second still, or at once when put
// to sleep), follows its node, and is woken by a touch or a velocity; pushed, it moves as a body
// that never sleeps does.
TEST_F(PhysicsBodyTest, ABodyAllowedToSleepRestsWhenStillAndWakesToATouchOrAVelocity) {
    // The same scene is played once per mode, and the place where the pushed ball ends up must be
    // the same in all three.
    enum class Sleep { Never, WhenStill, AtOnce };
    struct Case {
        const char* what;
        Sleep sleep;
        bool asleepAfterAThirdOfASecond, asleepAfterTwoThirds;
    };
    const Case cases[] = {{"never sleeps", Sleep::Never, false, false},
                          {"sleeps when still", Sleep::WhenStill, false, true},
                          {"put to sleep as it joins", Sleep::AtOnce, true, true}};
    std::vector<Vec2> pushedTo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld own;
        own.setGravity({0, 0});
        auto resting = makeBall({0, 0}, 20, {1, 1, 1});
        resting->setSleepingAllowed(c.sleep != Sleep::Never);
        // Permission has to come before this call, because a body that may not sleep ignores it.
        // It is made before joining, so the body enters the world already asleep.
        if (c.sleep == Sleep::AtOnce) resting->fallAsleep();
        own.addBody(resting.get());
        // 20 steps are a third of a second and 40 are two thirds, one on each side of the half
        // second a still body needs to fall asleep.
        for (int i = 0; i < 20; ++i) own.step(kDt);
        EXPECT_EQ(resting->isSleeping(), c.asleepAfterAThirdOfASecond);
        for (int i = 0; i < 20; ++i) own.step(kDt);
        EXPECT_EQ(resting->isSleeping(), c.asleepAfterTwoThirds);

        // Moved by the game, it is where its node is, asleep or not.
        resting->getNode()->setPosition(10, 5);
        own.step(kDt);
        EXPECT_EQ(resting->getWorldPosition(), Vec2(10, 5));
        EXPECT_EQ(resting->isSleeping(), c.asleepAfterTwoThirds);

        // Level with the node's new place at (10, 5), so the hit is head-on. The striker covers
        // the 70 points to contact in about 14 steps, which leaves the other 16 for the resting
        // ball to be carried past x = 40.
        auto striker = makeBall({-100, 5}, 20, {1, 1, 1});
        striker->setVelocity({300, 0});
        own.addBody(striker.get());
        for (int i = 0; i < 30; ++i) own.step(kDt);
        EXPECT_FALSE(resting->isSleeping());
        EXPECT_GT(resting->getNode()->getPositionX(), 40) << "knocked away";
        pushedTo.push_back(resting->getNode()->getPosition());
    }
    // The first entry comes from the body that never sleeps, so the others are measured against
    // motion without any sleeping.
    for (const Vec2& at : pushedTo) {
        EXPECT_NEAR(at.x, pushedTo.front().x, 1e-3);
        EXPECT_NEAR(at.y, pushedTo.front().y, 1e-3);
    }

    // Asleep, a velocity set on it moves it at once; set before it joins, it joins awake.
    auto dozing = makeBall({0, 500}, 20);
    dozing->setGravityEnable(false);
    dozing->setSleepingAllowed(true);
    dozing->fallAsleep();
    world.addBody(dozing.get());
    run(1);
    ASSERT_TRUE(dozing->isSleeping());
    dozing->setVelocity({0, 60});
    run(30);
    EXPECT_NEAR(dozing->getNode()->getPositionY(), 530, 1e-2);
    EXPECT_FALSE(dozing->isSleeping());

    auto thrown = makeBall({0, -500}, 20);
    thrown->setGravityEnable(false);
    thrown->setSleepingAllowed(true);
    thrown->fallAsleep();
    // The velocity is set after fallAsleep, and the later call wins: the body joins awake and
    // covers 30 points in half a second. In the other order it could join asleep.
    thrown->setVelocity({60, 0});
    world.addBody(thrown.get());
    run(30);
    EXPECT_NEAR(thrown->getNode()->getPositionX(), 30, 1e-2);

    // Not allowed to sleep, it cannot be put to sleep.
    auto awake = makeBall({500, 0}, 20);
    awake->setGravityEnable(false);
    awake->fallAsleep();
    world.addBody(awake.get());
    run(60);
    EXPECT_FALSE(awake->isSleeping());
}

TEST_F(PhysicsBodyTest, RemovedBodyLeavesForGood) {
    auto body = makeBall({0, 0});
    body->setGravityEnable(false);
    body->setVelocity({60, 0});
    world.addBody(body.get());
    run(30);
    // Removal through the body is final: isRemoved() stays set and the later addBody is ignored,
    // so the node remains at the 30 points reached before. Removal through the world, as in the
    // next test, allows the body to return.
    body->removeFromWorld();
    EXPECT_FALSE(body->isInWorld());
    EXPECT_TRUE(body->isRemoved());
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_NEAR(body->getVelocity().x, 60, 1e-3) << "state is kept off-world";

    world.addBody(body.get());
    EXPECT_FALSE(body->isInWorld());
    run(30);
    EXPECT_NEAR(body->getNode()->getPositionX(), 30, 1e-2);
}

TEST_F(PhysicsBodyTest, DetachedBodyRejoinsWithItsVelocityAtItsNode) {
    auto body = makeBall({0, 0});
    body->setGravityEnable(false);
    body->setVelocity({60, 0});
    world.addBody(body.get());
    run(30);
    world.removeBody(body.get());
    EXPECT_FALSE(body->isInWorld());
    body->getNode()->setPosition(500, 500);

    PhysicsWorld other;
    // Joined here first so that the next call finds the body in another world. It must leave that
    // list by itself, or two worlds would step one body.
    other.addBody(body.get());
    world.addBody(body.get());  // moves it back over from `other`
    EXPECT_EQ(other.bodyCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(body->getWorldPosition(), Vec2(500, 500));
    run(30);
    EXPECT_NEAR(body->getNode()->getPositionX(), 530, 1e-2);
}

TEST_F(PhysicsBodyTest, BodiesLeaveWithTheirNodesInAnyOrder) {
    auto keep = makeBall({0, 0});
    world.addBody(keep.get());
    // The returned pointer is dropped at once, so the node in `nodes` is the only owner of each
    // body, and erasing the node destroys the body while it is still in the world. `nodes` holds
    // `keep` at index 0 and these four after it, so erasing index 2 takes a middle one.
    for (int i = 0; i < 4; ++i) world.addBody(makeBall({100.0f * (i + 1), 0}).get());
    EXPECT_EQ(world.bodyCount(), 5u);

    // Destroying nodes destroys their bodies, from the middle and from the end of the world's list.
    nodes.erase(nodes.begin() + 2);
    nodes.pop_back();
    EXPECT_EQ(world.bodyCount(), 3u);
    run(10);
    for (const auto& n : nodes) EXPECT_TRUE(n->getPhysicsBody()->isInWorld());
}

// Without the fixture, the order of destruction is set by hand: first the world at the end of the
// inner block, then the node, while `body` is still held here.
TEST(PhysicsWorldLifetimeTest, WorldDestroyedFirstLeavesBodiesDetached) {
    auto node = Node::create();
    auto body = PhysicsBody::createCircle(10);
    node->setPhysicsBody(body);
    {
        PhysicsWorld world;
        world.addBody(body.get());
        body->setVelocity({0, 0});
        world.step(kDt);
    }
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(body->getWorld(), nullptr);
    // Read after the world is gone, so the body must have taken its last state along: one step of
    // gravity, -98 / 60, about -1.63.
    EXPECT_NEAR(body->getVelocity().y, -98 * kDt, 1e-3);
    node.reset();  // the node's teardown touches the body, which must not reach the dead world
    EXPECT_EQ(body->getNode(), nullptr);
}

}  // namespace
}  // namespace eng
