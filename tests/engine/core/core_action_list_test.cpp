// The action manager's list: the order actions step in, and when ended actions are let go of,
// while dead entries wait in the list for a compaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions/action_manager.h"
#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"

namespace {

struct Log {
    std::vector<int> steps;  // ids in the order they stepped
    std::vector<int> gone;   // ids in the order the actions were destroyed
};

// How an action runs itself again from its own last step: handed to runAction once more, or
// re-run in place by the manager (which keeps its one owner).
enum class Rerun { RunAction, InPlace };

// Steps for `life` frames, logging its id each step; then runs itself again from its own last
// step (as a chase leg does) or ends.
class Logged : public eng::Action {
public:
    Logged(int id, int life, bool rerun, Rerun how, Log& log)
        : id_(id), life_(life), rerun_(rerun), how_(how), log_(log) {}
    ~Logged() override { log_.gone.push_back(id_); }
    void start(eng::Node* target) override {
        Action::start(target);
        stepped_ = 0;
    }
    float advance(float) override {
        log_.steps.push_back(id_);
        if (onStep) onStep();
        if (++stepped_ < life_) return -1;
        if (rerun_) {
            if (how_ == Rerun::RunAction)
                target_->runAction(self.lock());
            else
                target_->rerunAction(this);
            return -1;
        }
        done_ = true;
        return 0;
    }
    int id() const { return id_; }

    std::function<void()> onStep;
    std::weak_ptr<Action> self;

private:
    int id_, life_;
    bool rerun_;
    Rerun how_;
    Log& log_;
    int stepped_ = 0;
};

class ActionListTest : public ::testing::TestWithParam<Rerun> {
protected:
    ActionListTest() : director({960, 640}, clock) {
        scene = eng::Scene::create();
        for (int i = 0; i < 8; ++i) {
            nodes.push_back(eng::Node::create());
            scene->addChild(nodes.back());
        }
        director.runWithScene(scene);
        director.stepFrame(0);
    }
    // Runs a new action on node `on`; only the manager keeps it.
    Logged* run(int id, int life, bool rerun, int on) {
        auto action = std::make_shared<Logged>(id, life, rerun, GetParam(), log);
        action->self = action;
        nodes[static_cast<size_t>(on)]->runAction(action);
        return action.get();
    }
    ~ActionListTest() override {
        for (const eng::NodePtr& n : nodes) eng::actionManager().removeAll(n.get());
    }
    void frame() { director.stepFrame(1.0f / 60); }

    Log log;  // outlives the actions
    eng::VirtualClock clock;
    eng::Director director;
    eng::ScenePtr scene;
    std::vector<eng::NodePtr> nodes;
};

TEST_P(ActionListTest, ActionsThatEndInAPassAreLetGoOfAfterItInListOrder) {
    run(1, 5, false, 0);
    Logged* second = run(2, 5, false, 1);
    run(3, 2, false, 2);
    Logged* fourth = run(4, 2, false, 3);
    Logged* fifth = run(5, 2, false, 4);
    // In the second frame the third action ends, then the fourth stops the second (earlier in the
    // list) and ends, and the fifth ends and sees nothing destroyed yet: the pass holds every
    // action it stepped, and lets them go in list order, not in the order they ended.
    size_t goneSeenByFifth = 99;
    fourth->onStep = [&] {
        if (log.steps.size() > 5) eng::actionManager().remove(second);
    };
    fifth->onStep = [&] { goneSeenByFifth = log.gone.size(); };
    frame();
    frame();
    EXPECT_EQ(goneSeenByFifth, 0u);
    EXPECT_EQ(log.gone, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(log.steps, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    log.steps.clear();
    frame();
    EXPECT_EQ(log.steps, (std::vector<int>{1}));
    EXPECT_EQ(eng::actionManager().size(), 1u);
}

TEST_P(ActionListTest, ActionsStepInRunOrderWhileDeadEntriesWaitAndAfterTheyAreDropped) {
    // The order the list must keep: run order, a run started from an action's own step going to
    // the end and beginning next frame. Lives of 1 to 5 frames end runs in most frames, so dead
    // entries pile up past a quarter of the list and are dropped again and again.
    struct Running {
        int id, life, left, on;
        bool rerun;
    };
    std::vector<Running> expected;
    int nextId = 0;
    auto start = [&](int on) {
        const int id = nextId++;
        const int life = 1 + (id * 7) % 5;
        const bool rerun = id % 3 != 0;
        run(id, life, rerun, on);
        expected.push_back({id, life, life, on, rerun});
    };
    for (int i = 0; i < 24; ++i) start(i % 8);
    for (int f = 0; f < 240; ++f) {
        std::vector<int> wantSteps;
        std::vector<Running> next;
        std::vector<Running> rerun;
        for (Running r : expected) {
            wantSteps.push_back(r.id);
            if (--r.left > 0) {
                next.push_back(r);
            } else if (r.rerun) {
                r.left = r.life;
                rerun.push_back(r);
            }
        }
        next.insert(next.end(), rerun.begin(), rerun.end());
        expected = next;
        log.steps.clear();
        frame();
        ASSERT_EQ(log.steps, wantSteps) << "frame " << f;
        if (f % 6 == 0) start(f % 8);
        EXPECT_EQ(eng::actionManager().size(), expected.size());
    }
    // Each node's own list agrees with the manager's.
    for (size_t n = 0; n < nodes.size(); ++n) {
        const auto count = std::count_if(expected.begin(), expected.end(),
                                         [&](const Running& r) { return static_cast<size_t>(r.on) == n; });
        EXPECT_EQ(eng::actionManager().countFor(nodes[n].get()), static_cast<size_t>(count)) << "node " << n;
    }
}

// Re-run between passes (by hand, not from a step): the action starts again from its beginning,
// moves to the end of the list and of its node's list (a lookup by tag then finds the other one
// first), and the manager stays its only owner: stopping the node's actions destroys it.
TEST_P(ActionListTest, ARerunBetweenPassesStartsAgainAtTheEndOfBothLists) {
    Logged* first = run(1, 3, false, 0);
    Logged* second = run(2, 3, false, 0);
    first->setTag(7);
    second->setTag(8);
    frame();
    frame();
    log.steps.clear();
    if (GetParam() == Rerun::InPlace)
        EXPECT_TRUE(nodes[0]->rerunAction(first));
    else
        nodes[0]->runAction(first->self.lock());
    EXPECT_EQ(nodes[0]->getRunningActionTags(), (std::vector<int>{8, 7}));
    frame();  // the second ends; the first, started again, has two steps left
    frame();
    frame();
    EXPECT_EQ(log.steps, (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(log.gone, (std::vector<int>{2, 1}));
    EXPECT_EQ(eng::actionManager().size(), 0u);
}

TEST_P(ActionListTest, AnActionThatRunsItselfAgainGoesWithItsNodesActionsAndNotBefore) {
    run(1, 2, true, 0);
    run(2, 1, true, 1);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_TRUE(log.gone.empty());
    eng::actionManager().removeAll(nodes[1].get());
    EXPECT_EQ(log.gone, (std::vector<int>{2}));
    eng::actionManager().removeAll(nodes[0].get());
    EXPECT_EQ(log.gone, (std::vector<int>{2, 1}));
}

INSTANTIATE_TEST_SUITE_P(BothWays, ActionListTest, ::testing::Values(Rerun::RunAction, Rerun::InPlace),
                         [](const ::testing::TestParamInfo<Rerun>& way) {
                             return way.param == Rerun::RunAction ? std::string("RunAction")
                                                                  : std::string("InPlace");
                         });

// Only an action the manager runs can be re-run in place: one never run, or one that ended, is
// left alone and does not start.
TEST(ActionRerun, AnActionTheManagerDoesNotRunIsLeftAlone) {
    Log log;
    auto node = eng::Node::create();
    auto idle = std::make_shared<Logged>(1, 1, false, Rerun::InPlace, log);
    EXPECT_FALSE(node->rerunAction(idle.get()));
    EXPECT_FALSE(node->rerunAction(nullptr));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(idle->getTarget(), nullptr);  // never started
}

}  // namespace
