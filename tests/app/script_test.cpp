/*
 * Covers the script reader in three steps: splitting text into commands of words, turning single
 * words into typed values, and taking the rest of a line as one payload. Commands keep their
 * source line, and the payload is read from the command after the split, so both views of a line
 * must agree.
 */
#include "driver/script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptParser, SplitsWordsKeepsLineNumbersAndDropsComments) {
    const auto commands =
        parseScript("# a comment\nframes 10\n\n  tap 1.5 2 # trailing\npress \"COOP BATTLE\"\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].words, (std::vector<std::string>{"frames", "10"}));
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].words, (std::vector<std::string>{"tap", "1.5", "2"}));
    EXPECT_EQ(commands[2].words, (std::vector<std::string>{"press", "COOP BATTLE"}));
}

// The whole word must be used up, so "10x" is refused rather than read as 10. "1e3" is a number
// but not an integer, and the twenty nines overflow a 64-bit integer while still fitting a double.
TEST(ScriptParser, NumbersRefuseTrailingJunk) {
    struct Case {
        const char* text;
        bool integer, number, boolean;
    } cases[] = {
        {"10", true, true, false},
        {"-3", true, true, false},
        {"1.5", false, true, false},
        {"1e3", false, true, false},
        {"10x", false, false, false},
        {"", false, false, false},
        {"true", false, false, true},
        {"nan", false, false, false},
        {"99999999999999999999", false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text).has_value(), c.integer) << c.text;
        EXPECT_EQ(parseNumber(c.text).has_value(), c.number) << c.text;
        EXPECT_EQ(parseBoolean(c.text).has_value(), c.boolean) << c.text;
    }
}

// Quotes around the whole payload come off and protect blanks and '#', while quotes inside it
// stay, as in the "hi" row. Without quotes, blanks at both ends are dropped.
TEST(ScriptParser, ThePayloadIsTheRestOfTheLine) {
    struct Case {
        const char* line;
        bool ok;
        const char* payload;
    } cases[] = {
        {"ad videoGratified 50", true, "50"},
        {"ad videoGratified    50   ", true, "50"},
        {"ad videoGratified 12 more words", true, "12 more words"},
        {"ad videoGratified \" 12abc\"", true, " 12abc"},
        {"ad videoGratified \"a  # not a comment\"", true, "a  # not a comment"},
        {"ad videoGratified \"\"", true, ""},
        {"ad videoGratified", true, ""},
        {"ad videoGratified 7 # a comment", true, "7"},
        {"ad videoGratified say \"hi\" twice", true, "say \"hi\" twice"},
        {"ad videoGratified \"open", false, ""},
    };
    for (const auto& c : cases) {
        const auto commands = parseScript(c.line);
        // A quote left open still gives one command; it is restOfLine that refuses it.
        ASSERT_EQ(commands.size(), 1u) << c.line;
        std::string payload = "unset";
        // The 2 skips the words 'ad' and 'videoGratified'. A line with no third word succeeds with
        // an empty payload, which the "unset" start value tells apart from one never written.
        EXPECT_EQ(restOfLine(commands[0], 2, payload), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(payload, c.payload) << c.line;
        }
        EXPECT_EQ(commands[0].words[0], "ad");
    }
}

}  // namespace
