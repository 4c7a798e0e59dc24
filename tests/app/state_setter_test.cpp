/*
 * Tests setting a screen's fields by name from text, through the same visitor that lists its
 * state. A small fake screen offers one field of each kind the setter must tell apart, and the
 * tests check the value written or, on refusal, the message, the list of settable names and the
 * untouched fields.
 */
#include "driver/state_setter.h"

#include <gtest/gtest.h>

#include "engine/core/state_visitor.h"

namespace {

// Fields are passed by reference, so a setter can write through the visit itself. The order of the
// calls is the order of the names in the refusal list.
struct FakeScreen : eng::StateSource {
    int waveNumber = 1;
    float podSpeed = 100;
    double clockMs = 0;
    bool bossFightActive = false;
    int locked = 7;
    void visitState(eng::StateVisitor& v) override {
        v.field("waveNumber", waveNumber);
        v.field("podSpeed", podSpeed);
        v.field("clockMs", clockMs);
        v.field("bossFightActive", bossFightActive);
        v.field("locked", locked, /*settable=*/false);
        // A plain value has no variable behind it, so it can be shown but not set.
        v.value("alive", 3);
        v.beginGroup("kinds");
        v.beginGroup("small");
        // This local lives only during the visit, so it serves to show the nested name and could
        // not keep a written value.
        int nested = 0;
        v.field("spawnCount", nested);
        v.endGroup();
        v.endGroup();
    }
};

// podSpeed is set twice: 250.5 proves a fraction is taken, and the later 300 is the value that
// must remain.
TEST(StateSetter, WritesTypedFields) {
    FakeScreen s;
    EXPECT_TRUE(setStateField(s, "waveNumber", "10").ok);
    EXPECT_TRUE(setStateField(s, "podSpeed", "250.5").ok);
    EXPECT_TRUE(setStateField(s, "podSpeed", "300").ok);  // an integer is a number too
    EXPECT_TRUE(setStateField(s, "bossFightActive", "true").ok);
    EXPECT_EQ(s.waveNumber, 10);
    EXPECT_FLOAT_EQ(s.podSpeed, 300);
    EXPECT_TRUE(s.bossFightActive);
}

// Each text must suit the type of its field: "1.5" is no integer, and "1" is no boolean.
TEST(StateSetter, RefusesWithTheSettableNames) {
    struct Case {
        const char* name;
        const char* value;
        const char* errorPart;
    } cases[] = {
        {"nope", "1", "unknown field 'nope'"},
        {"waveNumber", "1.5", "takes an integer"},
        {"waveNumber", "true", "takes an integer"},
        {"podSpeed", "fast", "takes a number"},
        {"podSpeed", "1e300", "takes a number"},  // beyond a float
        {"bossFightActive", "1", "takes true or false"},
        {"locked", "1", "cannot be set"},
        {"alive", "1", "cannot be set"},
        {"kinds", "1", "group"},
        {"spawnCount", "1", "unknown field"},  // nested fields are not reachable by name
    };
    for (const auto& c : cases) {
        // A fresh screen for each row keeps the start values 1, 100 and false valid for the checks
        // below.
        FakeScreen s;
        StateSetResult r = setStateField(s, c.name, c.value);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        // The same four names come back whatever the fault was; 'locked', 'alive' and the nested
        // field are left out.
        EXPECT_EQ(r.settable,
                  (std::vector<std::string>{"waveNumber", "podSpeed", "clockMs", "bossFightActive"}));
        EXPECT_EQ(s.waveNumber, 1) << c.name;
        EXPECT_FLOAT_EQ(s.podSpeed, 100) << c.name;
        EXPECT_FALSE(s.bossFightActive) << c.name;
    }
}

}  // namespace
