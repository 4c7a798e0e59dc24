/*
 * Exercises a StartingSets object, which holds NAME=VALUE texts until a screen has the named
 * field. Two small state sources play the menu and the battle; applyTo visits one of them, changes
 * the fields it knows and reports each write to a recorder. The same object is carried from screen
 * to screen, so the order of calls matters: an entry is used up by the first screen that has its
 * field, and a later screen keeps its own values.
 */
#include "driver/starting_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/state_visitor.h"

namespace {

struct SetsMenuScreen : eng::StateSource {
    int focus = 2;
    void visitState(eng::StateVisitor& v) override { v.field("focus", focus); }
};

struct SetsBattleScreen : eng::StateSource {
    bool vulnerable = true;
    int waveNumber = 1;
    void visitState(eng::StateVisitor& v) override {
        v.field("vulnerable", vulnerable);
        v.field("waveNumber", waveNumber);
    }
};

using WrittenSets = std::vector<std::string>;

// The lambda keeps a reference to the vector, so the vector must outlive each applyTo call that is
// given the lambda.
auto recordSetsInto(WrittenSets& written) {
    return [&written](const std::string& name, const std::string& value) {
        written.push_back(name + "=" + value);
    };
}

TEST(StartingSets, EachFieldIsWrittenOnceOnTheFirstScreenThatHasIt) {
    StartingSets sets;
    std::string error;
    ASSERT_TRUE(sets.add("vulnerable=false", error)) << error;
    ASSERT_TRUE(sets.add("waveNumber=6", error)) << error;
    WrittenSets written;
    SetsMenuScreen menu;
    EXPECT_EQ(sets.applyTo(menu, recordSetsInto(written)), "");
    EXPECT_TRUE(written.empty()) << "the menu has neither field";
    EXPECT_FALSE(sets.empty());

    SetsBattleScreen battle;
    EXPECT_EQ(sets.applyTo(battle, recordSetsInto(written)), "");
    EXPECT_FALSE(battle.vulnerable);
    EXPECT_EQ(battle.waveNumber, 6);
    EXPECT_EQ(written, (WrittenSets{"vulnerable=false", "waveNumber=6"}));
    EXPECT_TRUE(sets.empty());

    // The next battle is left as the game makes it.
    SetsBattleScreen next;
    EXPECT_EQ(sets.applyTo(next, recordSetsInto(written)), "");
    EXPECT_TRUE(next.vulnerable);
    EXPECT_EQ(written.size(), 2u);
}

TEST(StartingSets, RefusesTextsThatAreNotNameEqualsValueAndValuesTheFieldDoesNotTake) {
    for (const char* text : {"vulnerable", "=false", "vulnerable=", ""}) {
        StartingSets sets;
        std::string error;
        EXPECT_FALSE(sets.add(text, error)) << text;
        EXPECT_NE(error.find("NAME=VALUE"), std::string::npos) << error;
    }
    StartingSets sets;
    std::string error;
    ASSERT_TRUE(sets.add("waveNumber=many", error));
    SetsBattleScreen battle;
    WrittenSets written;
    // add accepted "many" because the text has a name and a value; whether the field can take it
    // is found out here, once a screen offers the field.
    EXPECT_NE(sets.applyTo(battle, recordSetsInto(written)).find("takes an integer"), std::string::npos);
    EXPECT_EQ(battle.waveNumber, 1);
    EXPECT_TRUE(written.empty());
}

}  // namespace
