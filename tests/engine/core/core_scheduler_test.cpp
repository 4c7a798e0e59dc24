// Per-frame updates: the order they run in as nodes come and go, before and during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions/scheduler.h"
#include "engine/core/nodes/node.h"

namespace {

// A node that writes its name into the frame's log when updated, and may run a step of its own.
struct Logger : eng::Node {
    std::string label;
    std::vector<std::string>* log = nullptr;
    std::function<void()> alsoDo;
    void update(float) override {
        log->push_back(label);
        if (alsoDo) alsoDo();
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    std::shared_ptr<Logger> make(const std::string& label) {
        auto node = std::make_shared<Logger>();
        node->label = label;
        node->log = &log;
        node->resume();  // a node outside a running scene is paused
        nodes.push_back(node);
        return node;
    }
    std::vector<std::string> frame() {
        log.clear();
        eng::scheduler().update(1.0f / 60);
        return log;
    }

    std::vector<std::string> log;
    std::vector<std::shared_ptr<Logger>> nodes;
};

TEST_F(SchedulerTest, UpdatesRunInTheOrderScheduledAsNodesLeaveAndComeBack) {
    auto a = make("a"), b = make("b"), c = make("c"), d = make("d"), e = make("e");
    for (auto* n : {a.get(), b.get(), c.get(), d.get()}) n->scheduleUpdate();
    a->scheduleUpdate();  // once only
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d"}));

    b->unscheduleUpdate();
    EXPECT_FALSE(eng::scheduler().hasUpdate(b.get()));
    e->unscheduleUpdate();  // never scheduled: nothing happens
    b->scheduleUpdate();    // back, at the end
    EXPECT_TRUE(eng::scheduler().hasUpdate(b.get()));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "d", "b"}));

    // During a pass: one that leaves does not run, one that joins runs from the next frame.
    c->alsoDo = [&] {
        d->unscheduleUpdate();
        e->scheduleUpdate();
        c->alsoDo = nullptr;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "b", "e"}));

    // A node that leaves ends its update.
    std::weak_ptr<Logger> gone = c;
    nodes.erase(nodes.begin() + 2);
    c.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "e"}));
    for (auto* n : {a.get(), b.get(), e.get()}) n->unscheduleUpdate();
    EXPECT_TRUE(frame().empty());
}

TEST_F(SchedulerTest, ManyLeavingBetweenFramesKeepTheOthersInOrder) {
    // Enough that leaving closes the list up while it is being done, more than once.
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        auto n = make(std::to_string(i));
        n->scheduleUpdate();
    }
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) {
            nodes[static_cast<size_t>(i)]->unscheduleUpdate();
        } else {
            expected.push_back(std::to_string(i));
        }
    }
    // The first and the last go and come back: they run last, in the order they came back.
    for (int i : {1, 38}) {
        nodes[static_cast<size_t>(i)]->unscheduleUpdate();
        std::erase(expected, std::to_string(i));
    }
    for (int i : {38, 1}) {
        nodes[static_cast<size_t>(i)]->scheduleUpdate();
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(frame(), expected);
    for (const auto& n : nodes) n->unscheduleUpdate();
    EXPECT_TRUE(frame().empty());
}

}  // namespace
