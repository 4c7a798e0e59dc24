#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Entry = eng::KeyValueStore::Entry;

// The header is valid by itself, so a refusal comes from the body. Its random state lies below
// 2^48 = 281474976710656, the value refused further down.
std::string withHeader(const std::string& body) {
    return std::string(kReplayMagic) +
           "\nscreen map\nwindow 960 640\nrandom 20017429951246\nsettings 0.5 1 true\n" + body;
}

TEST(ReplayFormat, ReadsHeaderAndEventsInOrderWithTheirLines) {
    ReplayParseError error;
    const auto replay =
        parseReplay(withHeader("save a%20key integer -5\nsave done boolean true\nlaunch 1000\n"
                               "# a comment\n\ntouch began 3 12.5 -4\nframe 0.016666668 "
                               "1016.6666666666666\nbackground 1020\nforeground 61020\n"
                               "seed 7\nstore k integer 2\nset waveNumber 10\nad videoClosed\n"
                               "ad reward %\nsnapshot\nend\n"),
                    error);
    ASSERT_TRUE(replay) << error.line << ": " << error.message;
    EXPECT_EQ(replay->screen, "map");
    EXPECT_EQ(replay->musicVolume, 0.5f);
    EXPECT_TRUE(replay->fullscreen);
    EXPECT_EQ(replay->randomState, 20017429951246u);
    // The %20 in the key is read as a space, and a boolean true is kept as the number 1.
    EXPECT_EQ(replay->save, (std::vector<Entry>{{"a key", Entry::Integer, -5}, {"done", Entry::Boolean, 1}}));
    // Eleven lines follow the launch, but 'end' closes the replay without becoming an event.
    ASSERT_EQ(replay->events.size(), 10u);
    EXPECT_EQ(replay->events[0].kind, ReplayEvent::Touch);
    // Comments and blank lines still count: two saves on 6 and 7, the launch on 8, the comment on
    // 9 and the blank on 10 put the touch on 11.
    EXPECT_EQ(replay->events[0].line, 11);
    EXPECT_EQ(replay->events[0].touchId, 3);
    EXPECT_EQ(replay->events[0].x, 12.5f);
    EXPECT_EQ(replay->events[1].clockMs, 1016.6666666666666);
    EXPECT_EQ(replay->events[1].dt, 0.016666668f);
    EXPECT_EQ(replay->events[3].kind, ReplayEvent::Foreground);
    EXPECT_EQ(replay->events[6].value, "10");
    EXPECT_FALSE(replay->events[7].hasPayload);
    // A lone % stands for an empty word, so this reward has a payload that is empty, while 'ad
    // videoClosed' has none; hasPayload tells the two apart.
    EXPECT_TRUE(replay->events[8].hasPayload);
    EXPECT_EQ(replay->events[8].value, "");
    EXPECT_EQ(replay->events[9].kind, ReplayEvent::Snapshot);
}

// The numbers and words the recorder writes read back to exactly what was written.
TEST(ReplayFormat, WrittenFormsReadBackExactly) {
    // The clock comes to 2057614150 ms, which a float cannot hold exactly, and neither 1/60 nor
    // 0.1 is exact in binary. The equality checks below pass only if enough digits are written.
    const double clock = 1000.0 + 123456789.0 * 1000.0 / 60.0;
    const float dt = 1.0f / 60.0f, x = 0.1f;
    // The key mixes a space, the format's own # and % signs, a quote and a two-byte UTF-8
    // character; the value is the lowest 32-bit integer, -2147483648.
    const Entry key{"odd key #%\"\xD0\xBA", Entry::Integer, std::numeric_limits<int32_t>::min()};
    // Left unescaped, the newline would end the line in the middle of the word. Keys are stricter:
    // the refusals below include a tab and a byte that is not UTF-8.
    const std::string awkward = "\t#%\"\n\x01\xff";  // a set value may hold any byte
    const std::string text = withHeader(
        "save " + replayEntry(key) + "\nlaunch 1000\nframe " + replayNumber(dt) + " " + replayNumber(clock) +
        "\ntouch moved 0 " + replayNumber(x) + " " + replayNumber(-x) + "\nset " + replayWord("a b") + " " +
        replayWord("") + "\nset " + replayWord(awkward) + " " + replayWord(awkward) + "\n");
    ReplayParseError error;
    const auto replay = parseReplay(text, error);
    ASSERT_TRUE(replay) << error.line << ": " << error.message;
    EXPECT_EQ(replay->save.at(0), key);
    // Event 0 is the frame, 1 the touch, 2 and 3 the sets. With at(), an event that was not read
    // throws instead of being read past the end.
    EXPECT_EQ(replay->events.at(0).clockMs, clock);
    EXPECT_EQ(replay->events.at(0).dt, dt);
    EXPECT_EQ(replay->events.at(1).x, x);
    EXPECT_EQ(replay->events.at(1).y, -x);
    EXPECT_EQ(replay->events.at(2).name, "a b");
    EXPECT_EQ(replay->events.at(2).value, "");
    EXPECT_EQ(replay->events.at(3).name, awkward);
    EXPECT_EQ(replay->events.at(3).value, awkward);
}

TEST(ReplayFormat, RefusesBrokenAndForeignFilesNamingTheLine) {
    struct Case {
        // The NUL case needs the explicit length of 20, which reaches the 'x' after the NUL; built
        // from the plain literal, the text would stop at 'seed 1'.
        std::string text;
        // For an empty body this is 6, one past the last header line. A bad header line is named
        // itself, even with a launch after it.
        int line;
        const char* says;
    } cases[] = {
        {"", 1, "empty"},
        {"frames 10\ntap 1 2\n", 1, "not a podstorm replay"},
        {"podstorm-replay 2\n", 1, "not a podstorm replay"},
        {withHeader(""), 6, "ends before its 'launch'"},
        {withHeader("frame 0.1 1000\n"), 6, "not a header line"},
        {withHeader("window 10 10\nlaunch 1\n"), 6, "64 to 8192"},
        {withHeader("random 281474976710656\nlaunch 1\n"), 6, "48-bit"},
        {withHeader("save k integer 2147483648\nlaunch 1\n"), 6, "32-bit"},
        {withHeader("save k float 1\nlaunch 1\n"), 6, "integer or boolean"},
        {withHeader("save %4 integer 1\nlaunch 1\n"), 6, "two hex digits"},
        {withHeader("save % integer 1\nlaunch 1\n"), 6, "empty key"},
        {withHeader("save a%09b integer 1\nlaunch 1\n"), 6, "a key is a non-empty UTF-8 text"},
        {withHeader("launch 1000\nstore %FF integer 1\n"), 7, "a key is a non-empty UTF-8 text"},
        {withHeader("settings 1.5 1 false\nlaunch 1\n"), 6, "two levels from 0 to 1"},
        {withHeader("settings 1 1 yes\nlaunch 1\n"), 6, "two levels from 0 to 1"},
        {withHeader("launch 1000\nframe 0.1 999\n"), 7, "clock goes back"},
        {withHeader("launch 1000\nframe -0.1 1001\n"), 7, "negative"},
        {withHeader("launch 1000\nframe 0.1 nan\n"), 7, "not a number"},
        {withHeader("launch 1000\nframe 1e39 1001\n"), 7, "out of range"},
        {withHeader("launch 1000\ntouch held 0 1 2\n"), 7, "began, moved, ended or cancelled"},
        {withHeader("launch 1000\ntouch began 99999999999 1 2\n"), 7, "touch id"},
        {withHeader("launch 1000\ntouch began 0 1\n"), 7, "takes 4 values"},
        {withHeader("launch 1000\nfly 1 2\n"), 7, "unknown event 'fly'"},
        {withHeader("launch 1000\nkey down Hyper\n"), 7, "unknown key 'Hyper'"},
        {withHeader("launch 1000\npad down Enter\n"), 7, "unknown gamepad button 'Enter'"},
        {withHeader("launch 1000\nstick up 0 0\n"), 7, "left or right"},
        {withHeader("launch 1000\nstick left 5 5\n"), 7, "from -1 to 1, not '5'"},
        {withHeader("launch 1000\nstick right 0 -1.5\n"), 7, "from -1 to 1, not '-1.5'"},
        {withHeader("launch 1000\nlaunch 1000\n"), 7, "second 'launch'"},
        {withHeader("launch 1000\nend\nframe 0.1 1001\n"), 8, "nothing may follow"},
        {withHeader(std::string("launch 1000\nseed 1\0x\n", 20)), 7, "NUL"},
    };
    for (const auto& c : cases) {
        // A fresh error for each case keeps an earlier line or message from satisfying the checks.
        ReplayParseError error;
        EXPECT_FALSE(parseReplay(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " -> " << error.message;
    }
}

}  // namespace
