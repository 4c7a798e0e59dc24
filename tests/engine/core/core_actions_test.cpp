/*
 * Drives actions on nodes through a real director, one frame at a time, and checks what the nodes
 * look like after an exact number of steps. A test hands an action to a node, which does nothing
 * until the next step, then advances a fixed count of frames and reads position, visibility,
 * colour or the call-back counts. At the default step 60 frames make one second, so the durations
 * in the tests translate directly into frame numbers. Lifetimes are watched through weak pointers,
 * after the test has dropped its own strong ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/actions/remove_after.h"
#include "engine/core/director.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/clock.h"
#include "engine/resources/sprite_frame.h"

namespace {

// A running scene with one node on it, stepped frame by frame through the director.
class ActionsTest : public ::testing::Test {
protected:
    // The zero-length step comes after the scene is handed over and before a test body runs, so
    // the frames a test counts start from a running scene with no time spent.
    ActionsTest() : director({960, 640}, clock) {
        scene = eng::Scene::create();
        node = eng::Node::create();
        scene->addChild(node);
        director.runWithScene(scene);
        director.stepFrame(0);
    }
    // Advances n separate steps rather than one long one, since several tests depend on how many
    // steps ran and not just on the total time.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) director.stepFrame(dt);
    }

    // The director is constructed with this clock, so the clock is declared first; members are
    // destroyed in reverse order, which lets the clock outlive the director.
    eng::VirtualClock clock;
    eng::Director director;
    eng::ScenePtr scene;
    eng::NodePtr node;
};

// One second is 60 steps of 1/60, so the 59th must not fire the call-back and the 60th must. The
// two further seconds show that the finished sequence does not fire again.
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

// At half speed a frame adds 1/120 s of action time, so the one-second delay needs 120 frames:
// after 119 it is still waiting.
TEST_F(ActionsTest, TimeScaleSlowsActions) {
    int calls = 0;
    director.setTimeScale(0.5f);
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([&] { ++calls; })}));
    frames(119);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

// Handing over an action does not step it, even when it takes no time. Once stepped, both instant
// actions run in that same frame instead of one per frame.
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

// One period is 2 s, so 1200 frames are ten whole periods and the node is back at 0; 60 more take
// it to the top at 10. Time lost or gained at each loop boundary would add up over the ten periods
// and show here.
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

// Tags are listed in the order the actions were run. The move is stopped before its first step, so
// x stays 0, while the spin goes on alone: 30 frames at 90 degrees a second give 45.
TEST_F(ActionsTest, TagsFindStopAndListActions) {
    auto move = eng::MoveBy::create(5, {100, 0});
    move->setTag(1);
    auto spin = eng::RepeatForever::create(eng::RotateBy::create(1, 90));
    spin->setTag(2);
    node->runAction(move);
    node->runAction(spin);
    EXPECT_EQ(node->getActionByTag(1), move.get());
    EXPECT_EQ(node->getRunningActionTags(), (std::vector<int>{1, 2}));
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemovingANodeStopsAndReleasesItsActions) {
    std::weak_ptr<eng::Action> watch;
    {
        // The inner scope drops this pointer, which leaves the running action owned by the manager
        // alone. The fixture still holds the node, so an expired watch means that leaving the tree
        // released the action, not that the node died.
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
    // From here the tree owns the node, so the RemoveSelf step destroys it. Two frames are run so
    // that a call-back merely put off to the next step would be counted too.
    lone.reset();
    frames(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(after, 0);  // removal stops the rest of the sequence
}

// One removal action against the sequence it stands for: the same step removes the node, the
// node's only owner being the tree, and its other actions go with it.
TEST_F(ActionsTest, RemoveAfterRemovesOnTheStepADelayThenRemoveSelfDoes) {
    struct Case {
        float seconds, dt;
        int removedAtFrame;  // 1 = the first step after it starts
    };
    // The removal lands on the first step at which the summed time reaches the delay: 0.3 s in
    // steps of 0.07 has 0.28 after four and 0.35 after five, hence 5, and 2.5 s in steps of 0.1
    // takes 25. A zero delay still waits for the first step.
    const std::vector<Case> cases = {
        {0, 1.0f / 60, 1}, {1, 1.0f / 60, 60}, {5, 1.0f / 60, 300}, {0.3f, 0.07f, 5}, {2.5f, 0.1f, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.dt);
        auto byOne = eng::Node::create();
        auto bySequence = eng::Node::create();
        scene->addChild(byOne);
        scene->addChild(bySequence);
        std::weak_ptr<eng::Node> one = byOne, sequence = bySequence;
        std::weak_ptr<eng::Action> spin;
        {
            // Only the running action keeps this spin alive once the scope closes, so it can tell
            // whether removing the node also released what else was running on it.
            auto forever = eng::RepeatForever::create(eng::RotateBy::create(1, 90));
            spin = forever;
            byOne->runAction(forever);
        }
        byOne->runAction(eng::RemoveAfter::create(c.seconds));
        bySequence->runAction(
            eng::Sequence::create({eng::DelayTime::create(c.seconds), eng::RemoveSelf::create()}));
        byOne.reset();
        bySequence.reset();
        // Zero stands for not gone yet, which works because frames are counted from 1. A node that
        // is not removed keeps its 0 and fails the comparison below.
        int oneGone = 0, sequenceGone = 0;
        // The limit of 400 is above the longest case, 300 frames, so a removal that does not come
        // ends in a failed check and not an endless loop.
        for (int frame = 1; frame <= 400 && (!oneGone || !sequenceGone); ++frame) {
            frames(1, c.dt);
            if (!oneGone && one.expired()) oneGone = frame;
            if (!sequenceGone && sequence.expired()) sequenceGone = frame;
        }
        EXPECT_EQ(oneGone, c.removedAtFrame);
        EXPECT_EQ(sequenceGone, c.removedAtFrame);
        EXPECT_TRUE(spin.expired());
    }
}

// The manager holds a target only through steps that may run a call-back; the call-back must be
// found however deep it sits, or touching its node after removing it reads freed memory (asan).
TEST_F(ActionsTest, CallBackMayTouchItsNodeAfterRemovingItInAnyComposite) {
    using Wrap = std::function<eng::ActionPtr(eng::ActionPtr)>;
    // Each entry wraps the same call-back in a different composite, arranged so that it is reached
    // within the two frames stepped below.
    const std::vector<std::pair<const char*, Wrap>> cases = {
        {"bare", [](eng::ActionPtr a) { return a; }},
        {"sequence",
         [](eng::ActionPtr a) {
             // The delay of 0.01 s is shorter than one frame of about 0.0167 s, so the call-back
             // is reached in the first step, after a timed action has run ahead of it.
             return eng::Sequence::create({eng::DelayTime::create(0.01f), a});
         }},
        {"spawn",
         [](eng::ActionPtr a) {
             // The move still has most of its second left when the call-back removes the node, so
             // the removal happens beside an unfinished sibling.
             return eng::Spawn::create({eng::MoveBy::create(1, {5, 0}), a});
         }},
        {"repeat", [](eng::ActionPtr a) { return eng::Repeat::create(a, 3); }},
        {"repeat forever of a sequence",
         [](eng::ActionPtr a) {
             return eng::RepeatForever::create(eng::Sequence::create({eng::DelayTime::create(0.01f), a}));
         }},
    };
    for (const auto& [name, wrap] : cases) {
        SCOPED_TRACE(name);
        auto lone = eng::Node::create();
        scene->addChild(lone);
        std::weak_ptr<eng::Node> watch = lone;
        // Starts at -1, a value the node's x does not take here, so the check for 0 or more also
        // fails if the call-back did not run. In the spawn case x may already have moved a little
        // above 0, which is why equality is not asked for.
        float seenX = -1;
        lone->runAction(wrap(eng::CallFuncN::create([&](eng::Node* n) {
            n->removeFromParent();
            seenX = n->getPositionX();  // still alive until the step ends
        })));
        lone.reset();
        frames(2);
        EXPECT_TRUE(watch.expired());
        EXPECT_GE(seenX, 0);
    }
}

// The move covers 30 in the first half second, holds through 30 paused frames, and covers the
// remaining 30 after resuming. Paused time is not made up: a move that caught up would already be
// at 60 when resumed.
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

// The 30 frames spent off the scene do not count toward the move, so it needs its full 60 frames
// after the node is added. The action is kept meanwhile, not dropped.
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

// Four actions of 0.5 s share the same 30 frames. At frame 15 green and blue are half way from 255
// to 0, 127.5, which is expected as 128, while red starts and ends at 255. The last step must land
// on the targets themselves, not near them.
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

// Visibility is sampled after each frame, so the test asks for at least one hidden frame during
// the blink and a visible node at its end, without fixing which frames are hidden.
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

// The layer moves opposite to the pod to bring it to the view's centre at (480, 320), held to x
// from -1440 to 0 and y from -960 to 0, the arena size less the view size. A pod at (1200, 100)
// asks for (-720, 220), and y is held at 0.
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
        // The layer follows when its action steps, so a new pod position shows only after a frame.
        frames(1);
        EXPECT_EQ(layer->getPosition(), c.layer) << c.pod.x << "," << c.pod.y;
    }
}

TEST_F(ActionsTest, RerunningARunningActionRestartsItOnce) {
    auto move = eng::MoveBy::create(1, {60, 0});
    node->runAction(move);
    frames(30);
    // Half the move has run, so the node is at 30. The same action object is taken over by the new
    // run, not added beside it, and a full 60 from there ends at 90.
    node->runAction(move);  // restarts from where the node is now
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A finished action may run again, on another node too.
    auto other = eng::Node::create();
    scene->addChild(other);
    // The first node must stay at 90 while the same object moves this one, so the action has to
    // let go of its earlier target and read its start afresh.
    other->runAction(move);
    frames(60);
    EXPECT_NEAR(other->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
}

// A stopped or restarted composite must run again from its beginning, however it was stopped.
TEST_F(ActionsTest, StoppedCompositesRunAgainWhenRerun) {
    // The stop functions share one signature so that the table can hold lambdas without captures
    // as plain function pointers; each ignores the argument it does not need. The last one does
    // nothing, so the second runAction meets an action that is still running.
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
        // The tag is what the stopActionByTag case looks for.
        pulse->setTag(7);
        node->runAction(pulse);
        // Ten frames leave the 30-frame delay partly used when the action is stopped. Started
        // afresh, it calls back on frames 30 and 60 of the second run, which gives the 2 expected.
        frames(10);
        c.stop(*node, pulse.get());
        node->runAction(pulse);
        frames(60);
        EXPECT_EQ(calls, 2) << c.how;
        // The pulse repeats forever and its call-back refers to this iteration's counter, so it
        // must be stopped before the counter goes out of scope.
        node->stopAllActions();
    }
}

// On frame 30 the first call-back runs the sequence again from inside its own step, which must cut
// off the rest of that run, so the tail is not reached. The second run waits its full 30 frames,
// does not restart itself, and goes on to the tail.
TEST_F(ActionsTest, SequenceRestartedFromItsOwnStepBeginsAfresh) {
    int calls = 0, tail = 0;
    std::shared_ptr<eng::Sequence> seq;
    seq = eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([&] {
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

// A chase made of legs toward a moving goal, each leg ending in a call-back that starts the next:
// made fresh every leg, or one leg run again with a new destination (handed to runAction, or
// re-run in place). All must move the node along the same points, frame by frame, and step the
// actions of other nodes in the same order.
TEST_F(ActionsTest, LegRerunWithANewDestinationMovesAsAFreshLegWould) {
    // Fresh is the reference behaviour; the other two reuse one sequence and differ only in how it
    // is started again.
    enum class Legs { Fresh, RunAgain, RerunInPlace };
    struct Run {
        std::vector<eng::Vec2> path;
        std::vector<int> order;  // which node's action stepped, in order
    };
    // Plays the whole chase in one way and returns what was seen. The node goes back to the origin
    // and the leg counter starts at 0, so the runs can be compared point by point.
    auto chase = [&](Legs how) {
        Run run;
        auto other = eng::Node::create();
        scene->addChild(other);
        node->setPosition({0, 0});
        int legs = 0;
        // The goal depends on the leg number alone, so the three ways chase the same points: leg 4
        // heads for (30, 48). Its y grows with each leg, which makes the final y tell how far the
        // chase got.
        auto goal = [&] {
            return eng::Vec2{30.0f * static_cast<float>(legs % 3), 12.0f * static_cast<float>(legs)};
        };
        std::function<void(eng::Node*)> next;
        std::shared_ptr<eng::MoveTo> move;
        std::shared_ptr<eng::Sequence> leg;
        // Durations cycle through 0, 0.05, 0.1 and 0.15 s, so the chase also includes legs that
        // take no time and arrive on their first step.
        auto seconds = [&] { return legs % 4 == 0 ? 0.0f : 0.05f * static_cast<float>(legs % 4); };
        next = [&](eng::Node* n) {
            run.order.push_back(1);
            // The counter goes up before the goal is read, so each call-back sets up the next leg.
            // Leg 12 is the last: the call-back after it raises the counter to 13 and starts
            // nothing.
            if (++legs > 12) return;
            if (how == Legs::Fresh) {
                n->runAction(eng::Sequence::create(
                    {eng::MoveTo::create(seconds(), goal()), eng::CallFuncN::create(next)}));
                return;
            }
            // The new goal and duration are set before the leg is started again, while its own
            // call-back is still running, so the restarted move takes them from its beginning.
            move->setDestination(seconds(), goal());
            if (how == Legs::RunAgain)
                n->runAction(leg);
            else
                EXPECT_TRUE(n->rerunAction(leg.get()));
        };
        // The call-back uses the move and the leg through these variables, so both must be filled
        // before the first frame is stepped.
        move = eng::MoveTo::create(seconds(), goal());
        auto call = eng::CallFuncN::create(nullptr);
        call->setFunction(next);
        leg = eng::Sequence::create({move, call});
        if (how == Legs::Fresh)
            node->runAction(eng::Sequence::create(
                {eng::MoveTo::create(seconds(), goal()), eng::CallFuncN::create(next)}));
        else
            node->runAction(leg);
        // This action logs a 2 on each frame, so the log shows on which side of it the chase's
        // call-back fell. A restarted leg that kept its old place in the running order, where a
        // fresh one goes to the end, would give a different sequence.
        other->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { run.order.push_back(2); })));
        // Legs 1 to 12 add up to 0.9 s, about 54 frames, and the legs of no length add a few, so
        // 90 frames leave time to finish and rest at the last goal.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            run.path.push_back(node->getPosition());
        }
        // Both nodes' actions refer to locals of this lambda, and the counter repeats forever, so
        // they must be gone before it returns. It also leaves the fixture's node idle for the next
        // way.
        other->removeFromParent();
        node->stopAllActions();
        return run;
    };
    const Run fresh = chase(Legs::Fresh);
    EXPECT_EQ(fresh.path.back().y, 12.0f * 12);  // the chase ran all its legs
    for (Legs how : {Legs::RunAgain, Legs::RerunInPlace}) {
        SCOPED_TRACE(how == Legs::RunAgain ? "run again" : "re-run in place");
        const Run reused = chase(how);
        // A mismatch ends the test here, because the loop below indexes both paths by the length
        // of the first.
        ASSERT_EQ(fresh.path.size(), reused.path.size());
        for (size_t i = 0; i < fresh.path.size(); ++i) {
            EXPECT_FLOAT_EQ(fresh.path[i].x, reused.path[i].x) << "frame " << i;
            EXPECT_FLOAT_EQ(fresh.path[i].y, reused.path[i].y) << "frame " << i;
        }
        EXPECT_EQ(fresh.order, reused.order);
    }
}

// --- finite repeats, absolute moves, instant actions ---

TEST_F(ActionsTest, RepeatRunsItsBodyTheGivenNumberOfTimesThenEnds) {
    struct Case {
        const char* what;
        unsigned times;
        float bodySeconds;  // 0: the body is a bare call-back
        int framesToFinish;
    };
    // A body of 0.25 s is 15 frames, so three runs take 45 with no frame lost between them. A
    // repeat of zero times still needs one step to end, though it does not run its body.
    const Case cases[] = {
        {"never", 0, 0.25f, 1},
        {"once", 1, 0.25f, 15},
        {"three timed runs back to back", 3, 0.25f, 45},
        // A body of no length runs once a frame rather than all at once.
        {"three instant runs", 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        node->setPosition(0, 0);
        int calls = 0;
        auto count = eng::CallFunc::create([&] { ++calls; });
        eng::ActionPtr body = count;
        if (c.bodySeconds > 0)
            body = eng::Sequence::create({eng::MoveBy::create(c.bodySeconds, {10, 0}), count});
        node->runAction(eng::Repeat::create(body, c.times));
        // Stops one frame short of the end, where the last run must still be waiting for its
        // call-back: for three timed runs, 44 frames and 2 calls.
        frames(c.framesToFinish - 1);
        // With zero times there is no last run to wait for, and one less than the count would be
        // -1.
        if (c.times > 0) {
            EXPECT_EQ(calls, static_cast<int>(c.times) - 1);
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        }
        frames(1);
        EXPECT_EQ(calls, static_cast<int>(c.times));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        frames(60);
        EXPECT_EQ(calls, static_cast<int>(c.times));
        // The move is relative, so each run adds 10 to where the one before ended: three runs
        // reach 30. The bare call-back moves nothing.
        EXPECT_NEAR(node->getPositionX(), c.bodySeconds > 0 ? 10.0f * static_cast<float>(c.times) : 0, 1e-3);
    }
}

TEST_F(ActionsTest, MoveToGoesFromWhereTheNodeIsWhenItStartsToTheGoal) {
    struct Case {
        const char* what;
        eng::Vec2 from, to;
        float seconds;
        int frames;
        eng::Vec2 expected;
    };
    // Expected points lie on the straight line from start to goal at the share of time used: 30
    // frames of a 2 s move are a quarter, so (20, 40) toward (60, 0) is at (30, 30).
    const Case cases[] = {
        {"half way", {0, 0}, {100, -50}, 1, 30, {50, -25}},
        {"a quarter from an offset start", {20, 40}, {60, 0}, 2, 30, {30, 30}},
        {"exactly at the goal on the last frame", {5, 5}, {100, -50}, 1, 60, {100, -50}},
        {"stays at the goal afterwards", {5, 5}, {100, -50}, 1, 120, {100, -50}},
        {"no length: at the goal on the first step", {0, 0}, {7, 9}, 0, 1, {7, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto move = eng::MoveTo::create(c.seconds, c.to);
        node->setPosition(c.from);  // after creating it: the start is read when it starts
        node->runAction(move);
        frames(c.frames);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3);
        // The half-way and quarter cases are still moving here and would otherwise pull the node
        // during the next case.
        node->stopAllActions();
    }
}

TEST_F(ActionsTest, ShowHideAndFlipXTakeEffectOnTheNextStepAndEnd) {
    struct Case {
        const char* what;
        std::function<eng::ActionPtr()> make;
        bool visibleBefore, flippedBefore;
        bool visibleAfter, flippedAfter;
    };
    // Besides the change itself, the rows set the other property so that an action touching it
    // would be noticed: unflipping a hidden node must leave it hidden, and showing a flipped one
    // must leave it flipped. Actions are made by a function, so each case gets its own.
    const Case cases[] = {
        {"show a hidden node", [] { return eng::Show::create(); }, false, false, true, false},
        {"show a shown node", [] { return eng::Show::create(); }, true, true, true, true},
        {"hide a shown node", [] { return eng::Hide::create(); }, true, false, false, false},
        {"flip", [] { return eng::FlipX::create(true); }, true, false, true, true},
        {"unflip", [] { return eng::FlipX::create(false); }, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        node->setVisible(c.visibleBefore);
        node->setFlippedX(c.flippedBefore);
        node->runAction(c.make());
        // Read before any step: handing the action over must not change the node yet.
        EXPECT_EQ(node->isVisible(), c.visibleBefore);
        EXPECT_EQ(node->isFlippedX(), c.flippedBefore);
        frames(1);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
        EXPECT_EQ(node->isFlippedX(), c.flippedAfter);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// The hide takes no time of its own, so the delay begins in the same first step and its 30 frames
// end on frame 30, where the show runs as well.
TEST_F(ActionsTest, HideThenShowInASequenceHidesForTheDelay) {
    node->setVisible(true);
    node->runAction(
        eng::Sequence::create({eng::Hide::create(), eng::DelayTime::create(0.5f), eng::Show::create()}));
    frames(29);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

// --- frame animation ---

eng::SpriteFramePtr frameNamed(const std::string& name) {
    // The tests tell frames apart by name alone, so a frame needs no picture here.
    auto f = std::make_shared<eng::SpriteFrame>();
    f->name = name;
    f->originalSize = {32, 32};
    return f;
}

// Names the frames f0, f1 and so on in order, so an expected frame can be written as a string. One
// loop lasts the frame count times the delay: 3 frames at 0.1 s take 0.3 s, or 18 display frames.
std::shared_ptr<eng::Animation> animationOf(int frameCount, float delay, unsigned loops) {
    auto a = std::make_shared<eng::Animation>();
    for (int i = 0; i < frameCount; ++i) a->frames.push_back(frameNamed("f" + std::to_string(i)));
    a->delayPerUnit = delay;
    a->loops = loops;
    return a;
}

// Adds a sprite to the running scene that the base fixture has already built. The sprite starts on
// a frame named differently from those of the animations, so a restored or untouched sprite can be
// recognised.
class AnimateTest : public ActionsTest {
protected:
    AnimateTest() {
        sprite = eng::Sprite::createWithSpriteFrame(frameNamed("original"));
        scene->addChild(sprite);
    }
    std::string shown() const { return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name : "none"; }

    std::shared_ptr<eng::Sprite> sprite;
};

// Each frame shows for its delay of scaled time, `loops` times over, and the run ends on time.
TEST_F(AnimateTest, ShowsEachFrameForItsDelayLoopsAndFollowsTheTimeScale) {
    struct Case {
        const char* what;
        int frameCount;
        float delay;
        unsigned loops;
        float timeScale;
        std::vector<std::string> slots;  // the frame shown in each delay-long slot, in order
        int framesToFinish;              // display frames of 1/60 s
    };
    // The last column is the total delay divided by the time scale, in frames: two loops of two
    // 0.05 s frames are 0.2 s, which at half speed takes 0.4 s, or 24 frames.
    const Case cases[] = {
        {"one loop", 3, 0.1f, 1, 1, {"f0", "f1", "f2"}, 18},
        {"long frames", 2, 0.2f, 1, 1, {"f0", "f1"}, 24},
        {"two loops", 3, 0.1f, 2, 1, {"f0", "f1", "f2", "f0", "f1", "f2"}, 36},
        {"half speed", 2, 0.05f, 2, 0.5f, {"f0", "f1", "f0", "f1"}, 24},
        {"double speed", 4, 0.2f, 1, 2, {"f0", "f1", "f2", "f3"}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The director is shared by the cases, so each one sets its own scale, also where it is 1.
        director.setTimeScale(c.timeScale);
        sprite->setSpriteFrame(frameNamed("original"));
        sprite->runAction(eng::Animate::create(animationOf(c.frameCount, c.delay, c.loops)));
        const int slotFrames = c.framesToFinish / static_cast<int>(c.slots.size());
        std::vector<std::string> seen;
        // Runs up to one frame before the end, with the action required to be still running on
        // each of them. Slots of 6 frames are read on frames 3, 9, 15 and so on, and the single
        // frame after the loop must finish it.
        for (int f = 1; f < c.framesToFinish; ++f) {
            frames(1);
            // Read each slot in its middle, away from the frame changes.
            if (f % slotFrames == slotFrames / 2) seen.push_back(shown());
            ASSERT_EQ(sprite->getNumberOfRunningActions(), 1u) << "frame " << f;
        }
        EXPECT_EQ(seen, c.slots);
        frames(1);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), "f" + std::to_string(c.frameCount - 1));  // the last frame stays
    }
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAskedAndOnlyAtTheEnd) {
    struct Case {
        const char* what;
        bool restore;
        bool stopHalfWay;
        const char* expected;
    };
    const Case cases[] = {
        {"ends on its last frame", false, false, "f2"},
        {"ends on the frame the sprite had", true, false, "original"},
        // A stopped action leaves its node as it is, like a stopped move.
        {"stopped half way keeps the frame it shows", true, true, "f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->setSpriteFrame(frameNamed("original"));
        auto animation = animationOf(3, 0.1f, 1);
        animation->restoreOriginalFrame = c.restore;
        sprite->runAction(eng::Animate::create(animation));
        // Nine frames are 0.15 s, the middle of the second 0.1 s slot, so f1 is showing when the
        // action is stopped or left to run. The 30 frames after that go well past the end at frame
        // 18.
        frames(9);
        EXPECT_EQ(shown(), "f1");
        if (c.stopHalfWay) sprite->stopAllActions();
        frames(30);
        EXPECT_EQ(shown(), c.expected);
    }
}

// A run of two 0.1 s frames lasts 12 display frames, so the checks fall on frame 3 in f0, frame 9
// in f1, and frame 15, which is 3 frames into the second run and must show f0 again.
TEST_F(AnimateTest, RestoringAnimationUnderRepeatForeverStartsEachRunFromTheFirstFrame) {
    auto animation = animationOf(2, 0.1f, 1);
    animation->restoreOriginalFrame = true;
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    frames(3);
    EXPECT_EQ(shown(), "f0");
    frames(6);
    EXPECT_EQ(shown(), "f1");
    frames(6);
    EXPECT_EQ(shown(), "f0");  // second run, not stuck on the restored frame
}

}  // namespace
