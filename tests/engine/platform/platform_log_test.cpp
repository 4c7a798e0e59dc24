/*
 * Checks the log's three outputs: captured lines, the echo to stderr and an optional sink. Each
 * logf call becomes one line with its trailing line ending removed, and takeLogLines hands over
 * the captured lines and empties the store. All of this is state shared by the whole process, so
 * the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogEcho(false);
        eng::takeLogLines();
    }
    // Restores the echo and drops the sink and leftover lines, so later tests in this process
    // start with none of them.
    void TearDown() override {
        eng::setLogSink({});
        eng::setLogEcho(true);
        eng::takeLogLines();
    }
};

TEST_F(LogTest, EachCallIsOneFormattedLine) {
    struct Case {
        std::function<void()> write;
        std::string expected;
    };
    // Used twice below to make a line of 10,001 characters, which a small fixed buffer would cut
    // short.
    const std::string longText(5000, 'x');
    const Case cases[] = {
        {[] { eng::logf("weaponInUse %d", 3); }, "weaponInUse 3"},
        {[] { eng::logf("[POKKT-CPP] %s %.2f", "reward", 12.5); }, "[POKKT-CPP] reward 12.50"},
        {[] { eng::logf("trailing newline\n"); }, "trailing newline"},
        {[] { eng::logf("windows ending\r\n"); }, "windows ending"},
        {[] { eng::logf("%s", ""); }, ""},
        {[&] { eng::logf("%s|%s", longText.c_str(), longText.c_str()); }, longText + "|" + longText},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.write();
        expected.push_back(c.expected);
    }
    // Taken once after all the calls, so this also checks their order and that the empty message
    // still counts as a line.
    EXPECT_EQ(eng::takeLogLines(), expected);
}

TEST_F(LogTest, TakeReturnsOnlyLinesSinceTheLastTake) {
    eng::logf("one");
    eng::logf("two");
    EXPECT_EQ(eng::takeLogLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(eng::takeLogLines().empty());
    eng::logf("three");
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{"three"});
}

TEST_F(LogTest, CaptureKeepsOnlyTheMostRecentLines) {
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < eng::kLogCaptureLimit + extra; ++i) eng::logf("line %zu", i);
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), eng::kLogCaptureLimit);
    EXPECT_EQ(lines.front(), "line " + std::to_string(extra));
    EXPECT_EQ(lines.back(), "line " + std::to_string(eng::kLogCaptureLimit + extra - 1));
}

TEST_F(LogTest, EchoToStderrCanBeSilenced) {
    eng::setLogEcho(true);
    ::testing::internal::CaptureStderr();
    eng::logf("heard %d", 1);
    eng::setLogEcho(false);
    eng::logf("unheard %d", 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "heard 1\n");
    // Silencing the echo does not stop the capture: both lines are here.
    EXPECT_EQ(eng::takeLogLines(), (std::vector<std::string>{"heard 1", "unheard 2"}));
}

TEST_F(LogTest, SinkReceivesEveryLineUntilRemoved) {
    std::vector<std::string> received;
    eng::setLogSink([&](const std::string& line) { received.push_back(line); });
    eng::logf("a %d", 1);
    eng::logf("b\n");
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns.
    eng::setLogSink({});
    eng::logf("c");
    EXPECT_EQ(received, (std::vector<std::string>{"a 1", "b"}));
}

}  // namespace
