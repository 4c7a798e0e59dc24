/*
 * Drives a director by hand, one frame at a time, and checks scene stack changes, transitions,
 * touch routing, timers, background holding and the order of stages inside a frame. The tests
 * request a change or send a touch, run frames, then read the result, because scene changes and
 * input take effect inside a frame. The shared fixture owns the clock and the director, so each
 * test starts with an empty scene stack. Callbacks write into locals of the test body by
 * reference, so frames may only run while those locals are alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/scene.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"

namespace {

class DirectorTest : public ::testing::Test {
protected:
    // The director is built from `clock`, so `clock` has to stay declared above it: members are
    // constructed in declaration order and destroyed in reverse.
    DirectorTest() : director({960, 640}, clock) {}
    // Moves the virtual clock and the director together, with a fixed step of 1/60 second, so 30
    // frames make half a second and expected positions can be worked out exactly.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceFrame();
            director.stepFrame(1.0f / 60);
        }
    }
    static eng::ScenePtr named(const std::string& name) {
        auto s = eng::Scene::create();
        s->setName(name);
        return s;
    }
    // A menu with one PLAY item at the window's centre that counts its presses.
    static std::shared_ptr<eng::Menu> playMenu(int& pressed,
                                               std::shared_ptr<eng::MenuItemLabel>* itemOut = nullptr) {
        // The callback keeps a reference to the caller's counter, which therefore has to outlive
        // any frame that can still deliver a touch to this item. The position is half of the 960
        // by 640 window.
        auto item = eng::MenuItemLabel::create(eng::Label::createWithTTF("PLAY", "ka1.ttf", 20),
                                               [&pressed](eng::Node*) { ++pressed; });
        item->setPosition(480, 320);
        auto menu = eng::Menu::create();
        menu->addItem(item);
        if (itemOut) *itemOut = item;
        return menu;
    }
    // Names run from the bottom of the stack to the top, so the last one is the scene on show.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& s : director.sceneStack()) names.push_back(s->getName());
        return names;
    }

    eng::VirtualClock clock;
    eng::Director director;
};

TEST_F(DirectorTest, SceneChangesTakeEffectOnTheNextFrame) {
    director.runWithScene(named("a"));
    EXPECT_TRUE(director.sceneStack().empty());
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"a"}));
    director.pushScene(named("b"));
    // Two requests before one frame are both carried out, in the order they were made; the second
    // does not overwrite the first.
    director.pushScene(named("c"));
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"a", "b", "c"}));
    director.popScene();
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"a", "b"}));
    // Only the top entry is swapped: "b" gives way to "d" while "a" stays beneath, still on the
    // stack but not running.
    director.replaceScene(named("d"));
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(director.getRunningScene()->isRunning());
    EXPECT_FALSE(director.sceneStack()[0]->isRunning());
}

TEST_F(DirectorTest, ReplacingAllScenesReleasesThoseBeneath) {
    director.runWithScene(named("a"));
    director.pushScene(named("b"));
    frames(1);
    // A weak pointer watches "a" without keeping it alive. The test holds no other reference to
    // that scene, so it expires once the director lets go of it.
    std::weak_ptr<eng::Scene> beneath = director.sceneStack()[0];
    director.replaceAllScenes(named("c"));
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(beneath.expired());
    EXPECT_TRUE(director.getRunningScene()->isRunning());
    // With a transition the outgoing scene still fades out over the new one.
    director.pushScene(named("d"));
    frames(1);
    director.replaceAllScenes(named("e"), eng::Transition::fade(0.5f));
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"e"}));
    // The fade lasts 0.5 s, which is 30 frames, so 40 more go well past its end and show that
    // finishing it leaves the stack alone.
    frames(40);
    EXPECT_EQ(stack(), (std::vector<std::string>{"e"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneIsRefused) {
    director.runWithScene(named("a"));
    // The pop is asked for before the first frame, while the stack is still empty, so it is only
    // weighed when that frame runs, after "a" has gone in.
    director.popScene();
    frames(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"a"}));
}

TEST_F(DirectorTest, PushedOverSceneFreezesAndResumesIntact) {
    auto battle = named("battle");
    auto mover = eng::Node::create();
    battle->addChild(mover);
    // 60 units in one second is one unit per frame, so the position doubles as a count of the
    // frames the scene really ran.
    mover->runAction(eng::MoveBy::create(1, {60, 0}));
    director.runWithScene(battle);
    frames(31);  // the first frame applies the change
    const float before = mover->getPositionX();
    director.pushScene(named("bonus"));
    frames(120);
    EXPECT_FLOAT_EQ(mover->getPositionX(), before);
    director.popScene();
    // The 31 frames before the push and these 31 cover the full second of the move, which stops at
    // 60. Had the 120 frames under "bonus" counted, the earlier comparison with `before` would
    // have failed.
    frames(31);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
}

// `framesToFinish` is the transition's length in seconds times 60, so it must be changed together
// with the duration: 0.5 s gives 30, 1 s gives 60. `what` only labels failures.
struct TransitionCase {
    const char* what;
    eng::Transition transition;
    bool push;
    int framesToFinish;
};

// Adds a parameter to the plain fixture, so the parameterised test can use the same director and
// helpers as the others.
class TransitionTest : public DirectorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, BlocksInputForItsLengthThenLeavesTheRightStack) {
    const auto& c = GetParam();
    auto first = named("first");
    int firstTouches = 0, secondTouches = 0;
    // Each listener claims the touch and counts only its beginning, so one tap adds exactly one to
    // the scene that received it.
    auto listen = [](eng::Scene& s, int& count) {
        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [&count](const eng::Touch&) {
            ++count;
            return true;
        };
        s.addTouchListener(l);
    };
    listen(*first, firstTouches);
    director.runWithScene(first);
    frames(1);
    auto second = named("second");
    listen(*second, secondTouches);
    if (c.push) {
        director.pushScene(second, c.transition);
    } else {
        director.replaceScene(second, c.transition);
    }
    frames(1);
    ASSERT_TRUE(director.isInTransition()) << c.what;
    director.touchBegan(0, {10, 10});
    director.touchEnded(0, {10, 10});
    // One frame has already run since the change, so for a 30-frame fade this makes 29 and the
    // transition must still be on. The two frames after the checks bring it to 31, past the end,
    // which leaves a frame of slack on either side.
    frames(c.framesToFinish - 2);
    EXPECT_TRUE(director.isInTransition()) << c.what;
    EXPECT_EQ(firstTouches + secondTouches, 0) << c.what;
    frames(2);
    EXPECT_FALSE(director.isInTransition()) << c.what;
    director.touchBegan(0, {10, 10});
    director.touchEnded(0, {10, 10});
    frames(1);
    // Exactly one, not two: the tap made during the transition was dropped rather than kept for
    // later.
    EXPECT_EQ(secondTouches, 1) << c.what;
    EXPECT_EQ(firstTouches, 0) << c.what;
    EXPECT_EQ(stack(),
              c.push ? (std::vector<std::string>{"first", "second"}) : (std::vector<std::string>{"second"}))
        << c.what;
    // Holds for both cases: a replaced scene has left the stack, and a pushed-over one stays on it
    // without running.
    EXPECT_FALSE(first->isRunning()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTest,
    ::testing::Values(TransitionCase{"cross-fade replace", eng::Transition::fade(0.5f), false, 30},
                      TransitionCase{"tiles push", eng::Transition::turnOffTiles(1.0f), true, 60}));

// A layer that records the touches it sees and claims them.
struct Recorder {
    std::vector<std::string> seen;
    // The callbacks hold `this`, so the recorder must not be copied elsewhere or destroyed while
    // touches can still reach them. Listeners made from one recorder write to the same list, which
    // is how the order between them is compared. With `claim` false the beginning is still
    // recorded, but the touch is declined.
    std::shared_ptr<eng::TouchListener> listener(const std::string& who, bool claim = true) {
        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [this, who, claim](const eng::Touch&) {
            seen.push_back(who + ":began");
            return claim;
        };
        l->onMoved = [this, who](const eng::Touch&) { seen.push_back(who + ":moved"); };
        l->onEnded = [this, who](const eng::Touch&) { seen.push_back(who + ":ended"); };
        return l;
    }
};

TEST_F(DirectorTest, MenuTakesATapBeforeTheLayerBeneath) {
    auto scene = named("s");
    auto layer = eng::Layer::create();
    scene->addChild(layer);
    Recorder rec;
    layer->addTouchListener(rec.listener("layer"));
    int pressed = 0;
    std::shared_ptr<eng::MenuItemLabel> item;
    // The menu goes in at order 1, above the layer's own listener, and so is asked first.
    layer->addChild(playMenu(pressed, &item), 1);
    director.runWithScene(scene);
    frames(1);

    // On the item: the menu claims it, the layer never hears of it.
    director.touchBegan(0, {480, 320});
    director.touchEnded(0, {480, 320});
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(rec.seen.empty());

    // Off the item: the layer gets the whole touch.
    director.touchBegan(0, {20, 20});
    director.touchMoved(0, {30, 30});
    director.touchEnded(0, {40, 40});
    frames(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"layer:began", "layer:moved", "layer:ended"}));
    EXPECT_EQ(pressed, 1);

    // A hidden or disabled item takes nothing.
    rec.seen.clear();
    item->setEnabled(false);
    director.touchBegan(0, {480, 320});
    director.touchEnded(0, {480, 320});
    frames(1);
    EXPECT_EQ(pressed, 1);
    // The two entries are the beginning and the end of the tap, which now fall through to the
    // layer because the disabled item did not claim them.
    EXPECT_EQ(rec.seen.size(), 2u);
}

TEST_F(DirectorTest, ClaimedTouchGoesOnlyToItsClaimer) {
    auto scene = named("s");
    auto bottom = eng::Node::create();
    auto top = eng::Node::create();
    scene->addChild(bottom, 0);
    scene->addChild(top, 1);
    Recorder rec;
    bottom->addTouchListener(rec.listener("bottom"));
    top->addTouchListener(rec.listener("top", /*claim=*/false));
    director.runWithScene(scene);
    frames(1);
    director.touchBegan(0, {1, 1});
    director.touchMoved(0, {2, 2});
    director.touchEnded(0, {3, 3});
    frames(1);
    // The top one is asked first, declines, and hears nothing more.
    EXPECT_EQ(rec.seen,
              (std::vector<std::string>{"top:began", "bottom:began", "bottom:moved", "bottom:ended"}));
}

TEST_F(DirectorTest, PausedLayerTakesNoTouches) {
    auto scene = named("s");
    Recorder rec;
    scene->addTouchListener(rec.listener("scene"));
    director.runWithScene(scene);
    frames(1);
    // The pause comes after the scene is already running, so the silence is due to the pause and
    // not to a scene that has yet to start.
    scene->pause();
    director.touchBegan(0, {1, 1});
    director.touchEnded(0, {1, 1});
    frames(1);
    EXPECT_TRUE(rec.seen.empty());
}

// A node that adds up the time its per-frame update is given.
struct Ticker : eng::Node {
    float total = 0;
    void update(float dt) override { total += dt; }
};

TEST_F(DirectorTest, UpdatesAndTimersRunWithScaledTime) {
    auto scene = named("s");
    auto ticker = std::make_shared<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    int fired = 0;
    ticker->schedule([&](float) { ++fired; }, 0.5f, "timer");
    director.runWithScene(scene);
    frames(1);
    director.setTimeScale(0.25f);
    frames(240);  // four seconds of frames at a quarter speed
    // The first frame ran at full speed and gave 1/60; the next 240 gave 240 / 60 * 0.25 = 1
    // second. The half-second timer runs on the same scaled time, so it is due twice in that span.
    EXPECT_NEAR(ticker->total, 1.0f + 1.0f / 60, 1e-3);
    EXPECT_EQ(fired, 2);
}

// A menu item fires only when the touch that began on it also ends on it, inside its menu.
TEST_F(DirectorTest, MenuItemFiresOnlyWhenTheTouchEndsOnIt) {
    struct Case {
        const char* what;
        eng::Vec2 end;
        bool removeWhilePressed;
        int expected;
    };
    const Case cases[] = {
        {"ends on the item", {480, 320}, false, 1},
        {"ends far off it, no move between", {20, 20}, false, 0},
        {"item left the menu while pressed", {480, 320}, true, 0},
    };
    // Each case gets a fresh scene and counter, and replacing the scene drops the one left by the
    // case before.
    for (const auto& c : cases) {
        auto scene = named("s");
        int pressed = 0;
        std::shared_ptr<eng::MenuItemLabel> item;
        scene->addChild(playMenu(pressed, &item));
        director.replaceScene(scene);
        frames(1);
        director.touchBegan(0, {480, 320});
        // The press has to be delivered in a frame of its own, so that the item is already
        // selected when the third case removes it. The local `item` pointer keeps it alive after
        // the removal.
        frames(1);
        ASSERT_TRUE(item->isSelected()) << c.what;
        if (c.removeWhilePressed) item->removeFromParent();
        director.touchEnded(0, c.end);
        frames(1);
        EXPECT_EQ(pressed, c.expected) << c.what;
        EXPECT_FALSE(item->isSelected()) << c.what;
    }
}

// A touch that begins again before it ended (a lost button-up) cancels the first claim.
TEST_F(DirectorTest, TouchBeganTwiceCancelsTheFirstClaim) {
    auto scene = named("s");
    int pressed = 0;
    std::shared_ptr<eng::MenuItemLabel> item;
    scene->addChild(playMenu(pressed, &item));
    director.runWithScene(scene);
    frames(1);
    director.touchBegan(0, {480, 320});
    // Same touch id with no end in between. The new touch lands off the item, so the selection
    // left by the first one can only be cleared by cancelling it.
    director.touchBegan(0, {20, 20});
    director.touchEnded(0, {20, 20});
    frames(1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(pressed, 0);
}

// In the background the frame loop stands still, however often it is called; back in front it
// carries on from where it stopped.
TEST_F(DirectorTest, BackgroundHoldsActionsUpdatesTimersAndInputUntilTheReturn) {
    auto scene = named("s");
    auto ticker = std::make_shared<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    int fired = 0;
    ticker->schedule([&](float) { ++fired; }, 0.25f, "timer");
    ticker->runAction(eng::MoveBy::create(1, {60, 0}));
    Recorder rec;
    scene->addTouchListener(rec.listener("scene"));
    director.runWithScene(scene);
    frames(30);
    // Half a second has passed in front: 30 units at one per frame, 0.5 s of updates and two
    // firings of the quarter-second timer. These are the values the background must not change.
    const unsigned long long framesBefore = director.frameCount();
    ASSERT_NEAR(ticker->getPositionX(), 30, 1e-3);
    ASSERT_NEAR(ticker->total, 0.5f, 1e-4);
    ASSERT_EQ(fired, 2);

    director.enterBackground();
    // Sent while in the background, so it has to wait for the first frame after the return instead
    // of being lost.
    director.touchBegan(0, {5, 5});
    frames(120);
    EXPECT_EQ(director.frameCount(), framesBefore);
    EXPECT_NEAR(ticker->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(rec.seen.empty());

    director.enterForeground();
    frames(30);
    // The touch that waited arrives, and only frames run in front count.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"scene:began"}));
    EXPECT_EQ(director.frameCount(), framesBefore + 30);
    EXPECT_NEAR(ticker->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(ticker->total, 1.0f, 1e-4);
    EXPECT_EQ(fired, 4);
}

// One frame runs its stages in a fixed order: input, actions, updates, timers, then physics with
// its contacts. A timer puts two bodies on top of each other, so the contact shows in the very
// frame the timer ran only if physics steps after it.
TEST_F(DirectorTest, OneFrameRunsInputActionsUpdatesTimersThenPhysics) {
    std::vector<std::string> log;
    // Keeps the warm-up frames out of the log; without it their actions, updates and timers would
    // be recorded ahead of the frame under test.
    bool armed = false;
    auto note = [&](const char* stage) {
        if (armed) log.push_back(stage);
    };
    struct Updater : eng::Node {
        std::function<void()> onUpdate;
        void update(float) override { onUpdate(); }
    };
    auto scene = eng::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity({0, 0});
    scene->getPhysicsWorld()->setContactBeginCallback([&](eng::PhysicsContact&) {
        note("contact");
        return true;
    });
    // Balls of radius 20 touch when their centres are less than 40 apart. These two start about
    // 806 apart and, with gravity off, stay there until the timer moves one to within 5 of the
    // other.
    auto ball = [&](eng::Vec2 at) {
        auto n = eng::Node::create();
        n->setPosition(at);
        auto body = eng::PhysicsBody::createCircle(20);
        body->setGravityEnable(false);
        body->setContactTestBitmask(1);
        n->setPhysicsBody(body);
        scene->addChild(n);
        return n;
    };
    auto still = ball({100, 100});
    auto mover = ball({800, 500});

    auto listener = std::make_shared<eng::TouchListener>();
    listener->onBegan = [&](const eng::Touch&) {
        note("input");
        return true;
    };
    scene->addTouchListener(listener);
    scene->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { note("action"); })));
    auto updater = std::make_shared<Updater>();
    updater->onUpdate = [&] { note("update"); };
    scene->addChild(updater);
    updater->scheduleUpdate();
    // An interval of 0 fires once in each frame. The move happens only when armed, so no contact
    // can begin during the warm-up.
    updater->schedule(
        [&](float) {
            note("timer");
            if (armed) mover->setPosition(still->getPosition() + eng::Vec2{5, 0});
        },
        0, "every frame");
    director.runWithScene(scene);
    // Lets the scene start and its bodies join the physics world before arming, which the body
    // count then confirms.
    frames(2);
    ASSERT_EQ(scene->getPhysicsWorld()->bodyCount(), 2u);

    armed = true;
    director.touchBegan(0, {480, 320});
    // Exactly one frame, since the log is compared whole and a second one would append its stages
    // again.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "update", "timer", "contact"}));
}

}  // namespace
