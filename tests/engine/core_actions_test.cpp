/*
 * Drives actions frame by frame and checks their effect on nodes and callbacks. The fixture puts
 * one node in a running scene; a test starts an action with runAction, lets time pass with
 * frames(), and reads the result. Steps are a sixtieth of a second by default, so a duration turns
 * into a count of frames and the expected values can be worked out by hand. Starting an action
 * changes nothing by itself, which is why even instant ones are checked after a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/action_manager.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/platform/clock.h"

namespace {

// A running scene with one node on it, stepped frame by frame through the director.
class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() : director({960, 640}, clock) {
        scene = eng::Scene::create();
        node = eng::Node::create();
        scene->addChild(node);
        director.runWithScene(scene);
        // Steps once with no time passing, so the scene is running before a test begins and no
        // action loses part of its duration.
        director.stepFrame(0);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) director.stepFrame(dt);
    }

    // Declared before the director, which is constructed with it: members are initialised in the
    // order they are declared.
    eng::VirtualClock clock;
    eng::Director director;
    eng::ScenePtr scene;
    eng::NodePtr node;
};

// A delay of 1 second is 60 frames, so the call is due on the 60th and not the 59th. The 120
// frames after it show that it comes once.
TEST_F(ActionsTest, DelayedCallBackFiresAfterItsTimeAndNotBefore) {
    int calls = 0;
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([&] { ++calls; })}));
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, TimeScaleSlowsActions) {
    int calls = 0;
    // At half speed a frame counts for 1/120 of a second, so the same delay takes 120 frames.
    director.setTimeScale(0.5f);
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([&] { ++calls; })}));
    frames(119);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, InstantSequencesWaitForTheNextStep) {
    bool called = false;
    node->runAction(
        eng::Sequence::create({eng::CallFunc::create([&] { called = true; }), eng::Hide::create()}));
    EXPECT_FALSE(called);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(node->isVisible());
}

// One period is 2 seconds, or 120 frames. Time lost or gained at each turn would add up over ten
// periods and show as a height other than 0, then other than 10 half a period later.
TEST_F(ActionsTest, RepeatForeverBobKeepsItsPeriodWithoutDrift) {
    node->setPosition(0, 0);
    auto bob = eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(1, {0, 10}), eng::MoveBy::create(1, {0, -10})}));
    node->runAction(bob);
    frames(60 * 20);  // ten periods
    EXPECT_NEAR(node->getPositionY(), 0, 1e-2);
    frames(60);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-2);
}

TEST_F(ActionsTest, TagsFindStopAndListActions) {
    auto move = eng::MoveBy::create(5, {100, 0});
    move->setTag(1);
    auto spin = eng::RepeatForever::create(eng::RotateBy::create(1, 90));
    spin->setTag(2);
    node->runAction(move);
    node->runAction(spin);
    EXPECT_EQ(node->getActionByTag(1), move.get());
    EXPECT_EQ(node->getRunningActionTags(), (std::vector<int>{1, 2}));
    // The move is stopped before any frame has run, so x stays at 0, while the spin goes on to 90
    // * 0.5 = 45 degrees.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The block drops the test's own pointer to the action, leaving the engine as its holder. The
// fixture still owns the node, so the action must go because the node left the tree, not because
// the node died.
TEST_F(ActionsTest, RemovingANodeStopsAndReleasesItsActions) {
    std::weak_ptr<eng::Action> watch;
    {
        auto forever = eng::RepeatForever::create(eng::RotateBy::create(1, 90));
        watch = forever;
        node->runAction(forever);
    }
    node->removeFromParent();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceIsSafe) {
    // The node's only owner is the tree: the sequence removes it and must not touch it after.
    auto lone = eng::Node::create();
    scene->addChild(lone);
    std::weak_ptr<eng::Node> watch = lone;
    int after = 0;
    lone->runAction(
        eng::Sequence::create({eng::RemoveSelf::create(), eng::CallFunc::create([&] { ++after; })}));
    lone.reset();
    frames(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(after, 0);  // removal stops the rest of the sequence
}

TEST_F(ActionsTest, PausedNodeHoldsItsActionsAndUpdates) {
    node->runAction(eng::MoveBy::create(1, {60, 0}));
    frames(30);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

// The 30 frames spent off the scene count for nothing: the move still needs its full 60 once the
// node enters.
TEST_F(ActionsTest, NodeOffTheSceneWaitsUntilItEnters) {
    auto off = eng::Node::create();
    off->runAction(eng::MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(off->getPositionX(), 0);
    scene->addChild(off);
    frames(60);
    EXPECT_NEAR(off->getPositionX(), 60, 1e-3);
}

struct TintCase {
    float progressFrames;
    eng::Color3B expected;
};

// Half a second is 30 frames, so the first check falls midway: opacity is 127.5, and green and
// blue, going from 255 to 0, are rounded to 128.
TEST_F(ActionsTest, FadeTintScaleRotateReachTheirTargetsExactly) {
    node->setOpacity(255);
    node->runAction(eng::Spawn::create({eng::FadeTo::create(0.5f, 0), eng::TintTo::create(0.5f, {255, 0, 0}),
                                        eng::ScaleTo::create(0.5f, 2, 3), eng::RotateTo::create(0.5f, 350)}));
    frames(15);
    EXPECT_NEAR(node->getOpacity(), 127.5, 1.0);
    EXPECT_EQ(node->getColor(), (eng::Color3B{255, 128, 128}));
    frames(15);
    EXPECT_FLOAT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // 350 degrees from 0 is reached the short way, turning back by 10.
    EXPECT_FLOAT_EQ(node->getRotation(), -10);
}

TEST_F(ActionsTest, BlinkRestoresVisibility) {
    node->runAction(eng::Blink::create(1, 5));
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        seen.push_back(node->isVisible());
    }
    EXPECT_TRUE(node->isVisible());
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
}

// The layer moves by the view's centre minus the pod, held between view size minus arena size and
// 0: x from -1440 to 0, y from -960 to 0. For a pod at (1200, 100) that is 480 - 1200 = -720 and
// 320 - 100 = 220, which is cut to 0.
TEST_F(ActionsTest, FollowKeepsTheViewInsideTheBounds) {
    auto layer = eng::Node::create();
    auto pod = eng::Node::create();
    scene->addChild(layer);
    layer->addChild(pod);
    layer->runAction(eng::Follow::create(pod, {0, 0, 2400, 1600}, {960, 640}));
    struct Case {
        eng::Vec2 pod, layer;
    } cases[] = {
        {{1200, 800}, {-720, -480}},    // middle: pod centred
        {{10, 10}, {0, 0}},             // corner: the arena edge stops the camera
        {{2390, 1590}, {-1440, -960}},  // far corner
        {{1200, 100}, {-720, 0}},
    };
    for (const auto& c : cases) {
        pod->setPosition(c.pod);
        frames(1);
        EXPECT_EQ(layer->getPosition(), c.layer) << c.pod.x << "," << c.pod.y;
    }
}

TEST_F(ActionsTest, RerunningARunningActionRestartsItOnce) {
    auto move = eng::MoveBy::create(1, {60, 0});
    node->runAction(move);
    frames(30);
    node->runAction(move);  // restarts from where the node is now
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(60);
    // The first run covered 30 before the restart, and the second a full 60 from there.
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A finished action may run again, on another node too.
    auto other = eng::Node::create();
    scene->addChild(other);
    other->runAction(move);
    frames(60);
    EXPECT_NEAR(other->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
}

// A stopped or restarted composite must run again from its beginning, however it was stopped.
TEST_F(ActionsTest, StoppedCompositesRunAgainWhenRerun) {
    struct Case {
        const char* how;
        void (*stop)(eng::Node&, eng::Action*);
    };
    const Case cases[] = {
        {"stopAllActions", [](eng::Node& n, eng::Action*) { n.stopAllActions(); }},
        {"stopAction", [](eng::Node& n, eng::Action* a) { n.stopAction(a); }},
        {"stopActionByTag", [](eng::Node& n, eng::Action*) { n.stopActionByTag(7); }},
        {"rerun while running", [](eng::Node&, eng::Action*) {}},
    };
    for (const auto& c : cases) {
        int calls = 0;
        auto pulse = eng::RepeatForever::create(
            eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { ++calls; })}));
        pulse->setTag(7);
        node->runAction(pulse);
        frames(10);
        c.stop(*node, pulse.get());
        node->runAction(pulse);
        // Begun afresh, the pulse fires at frames 30 and 60, hence two calls.
        frames(60);
        EXPECT_EQ(calls, 2) << c.how;
        // Ends the pulse before calls, which its callback holds by reference, goes out of scope,
        // and leaves the node idle for the next case.
        node->stopAllActions();
    }
}

TEST_F(ActionsTest, SequenceRestartedFromItsOwnStepBeginsAfresh) {
    int calls = 0, tail = 0;
    std::shared_ptr<eng::Sequence> seq;
    seq = eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([&] {
                                     // Restarts on the first call alone; without the condition
                                     // each run would start another and the tail would never be
                                     // reached.
                                     if (++calls == 1) node->runAction(seq);
                                 }),
                                 eng::CallFunc::create([&] { ++tail; })});
    node->runAction(seq);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tail, 0);  // the first run ended where it restarted
    frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tail, 1);
    seq.reset();
}

}  // namespace
