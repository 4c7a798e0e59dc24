// The battle's state as snapshots show it and scripts set it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle_fixture.h"
#include "game/battle/special/special_laser_state.h"

namespace {

// Writes one top-level number field, as a script's `set NAME VALUE` does.
class NumberSetter : public eng::StateVisitor {
public:
    // The value is kept as a whole number and cast to the type of the field it meets. A setter
    // serves one visit, since written is not cleared again.
    NumberSetter(std::string name, int value) : name_(std::move(name)), value_(value) {}
    // The three number overloads share one template, so the same conditions hold for int, float
    // and double. The bool overload does nothing, and a matching flag therefore leaves written
    // false.
    void field(const char* n, int& v, bool settable) override { write(n, v, settable); }
    void field(const char* n, float& v, bool settable) override { write(n, v, settable); }
    void field(const char* n, double& v, bool settable) override { write(n, v, settable); }
    void field(const char*, bool&, bool) override {}
    // Entries reported through value() arrive as copies or const references, so there is nothing
    // to write back to and they are passed over.
    void value(const char*, int) override {}
    void value(const char*, double) override {}
    void value(const char*, bool) override {}
    void value(const char*, const std::string&) override {}
    // Counts how many groups are open. Fields inside a group are refused, so a name such as
    // spawnCount, which repeats for every monster kind, cannot be hit by accident.
    void beginGroup(const char*) override { ++depth_; }
    void endGroup() override { --depth_; }
    bool written = false;

private:
    template <typename T>
    void write(const char* n, T& v, bool settable) {
        // A write needs depth zero, a settable field and a matching name. The comparison is
        // between std::string and characters, so it goes by text and not by pointer.
        if (depth_ != 0 || !settable || name_ != n) return;
        v = static_cast<T>(value_);
        written = true;
    }
    std::string name_;
    int value_;
    int depth_ = 0;
};

class BattleState : public BattleFixture {
protected:
    void SetUp() override { openBattle(); }
    // Flattens the visited state into one map, joining group names with dots, as in
    // kinds.medium.alive, and giving a true flag as 1. It is a copy, so a test must take it after
    // making its changes.
    std::map<std::string, double> snapshot() {
        StateRecorder r;
        battle->visitState(r);
        return r.values;
    }
};

TEST_F(BattleState, HoldsEveryNamedField) {
    const auto state = snapshot();
    for (const char* name :
         {"zoneNumber",        "zoneFace",      "podVersion",      "waveNumber",    "waveTarget",
          "monstersRemaining", "waveKillCount", "runScore",        "engineStarted", "battleRunning",
          "gameOver",          "vulnerable",    "bossFightActive", "zoneComplete",  "weaponInUse",
          "slot1Ammo",         "slot2Ammo",     "totalAmmo",       "specialCharge", "specialOn",
          "specialFiring",     "podSpeed"})
        EXPECT_TRUE(state.contains(name)) << name;
    for (const char* kind :
         {"small", "medium", "big", "ranged", "crystalMiner", "carrierBoss", "smallBoss"}) {
        const std::string k = std::string("kinds.") + kind;
        // Stops the test on a missing key, because at() below would throw for it.
        ASSERT_TRUE(state.contains(k + ".spawnCount")) << k;
        ASSERT_TRUE(state.contains(k + ".alive")) << k;
        EXPECT_EQ(state.at(k + ".spawnCount"), 0);
        EXPECT_EQ(state.at(k + ".alive"), 0);
    }
    EXPECT_EQ(state.at("waveTarget"), 5);
    EXPECT_EQ(state.at("specialCharge"), -80);
    EXPECT_EQ(state.at("podSpeed"), 100);
    EXPECT_EQ(state.at("vulnerable"), 1);
}

// Hit points are found by tag, not by list position. Tags 0 to 3 have 5, 0, 3 and -2. With monster
// 2 gone, tags 0, 1 and 3 remain, and only the first is above zero, so alive is 1. Reading by
// position would pair the three left with 5, 0 and 3 and give 2.
TEST_F(BattleState, AliveCountsOnlyMonstersWithHitPointsLeft) {
    MonsterKind& kind = battle->mediumMonsters;
    const float hitPoints[] = {5, 0, 3, -2};
    for (int tag = 0; tag < 4; ++tag) {
        auto m = eng::Sprite::create("attack_radius.png");
        // The tag is the index of the monster's hit points, so both lists must be filled in the
        // same order.
        m->setTag(tag);
        kind.monsters.push_back(m);
        kind.hitPoints.push_back(hitPoints[tag]);
    }
    // Set by hand because the monsters are pushed straight into the lists, without a spawn to
    // count them.
    kind.spawnCount = 4;
    // A monster that left play keeps its entries but no longer counts.
    HelloWorld::removeSpriteFromVec(kind.monsters[2].get(), kind.monsters);
    const auto state = snapshot();
    EXPECT_EQ(state.at("kinds.medium.spawnCount"), 4);
    EXPECT_EQ(state.at("kinds.medium.alive"), 1);
    EXPECT_EQ(kind.monsters.size(), 3u);
    EXPECT_EQ(kind.hitPoints.size(), 4u);
}

TEST_F(BattleState, FieldsTheGameReadsAgainAreSettableAndRecordsAreNot) {
    struct Case {
        const char* name;
        bool settable;
        std::function<double()> read;  // the field behind the name, when settable
    };
    const Case cases[] = {
        {"waveTarget", true, [&] { return battle->progress.waveTarget; }},
        {"sproutSize", true, [&] { return battle->battleMonsters.spawnState().sproutSize; }},
        {"carrierSpawnCount", true, [&] { return battle->battleMonsters.spawnState().carrierSpawnCount; }},
        {"specialEndTime", true, [&] { return battle->special.endTimeMs; }},
        {"retriesLeft", true, [&] { return battle->endOfRun.retriesLeft; }},
        {"continueCost", true, [&] { return battle->endOfRun.continueCost; }},
        {"scoreShown", true, [&] { return battle->endOfRun.scoreShown; }},
        // Only shown: taken from the run score when the offer opens.
        {"crystalsAvailable", false, nullptr},
        {"nextFireTime", true, [&] { return battle->weapons.nextFireTime; }},
        {"fireInterval", true, [&] { return battle->weapons.fireInterval; }},
        {"mlrsSalvoCount", true, [&] { return battle->weapons.mlrsSalvoCount; }},
        {"projectileTagCounter", true, [&] { return battle->weapons.projectileTagCounter; }},
        {"mgDamage", true, [&] { return battle->weapons.mgDamage; }},
        {"rocketBlastScale", true, [&] { return battle->weapons.rocketBlastScale; }},
        // Ranks come from the store at set-up; the damage table was filled from them then.
        {"mgRank", false, nullptr},
        {"turretRotation", false, nullptr},
        {"0", false, nullptr},  // an entry of variantDamageTable
        // Read from the game clock every frame: a write would not last.
        {"battleClock", false, nullptr},
        // Records of what happened, and groups.
        {"podHitDetected", false, nullptr},
        {"spawnCount", false, nullptr},
        {"smallSpeed", false, nullptr},
    };
    // All cases write to the same battle, so earlier values of 42 stay in place; each row reads
    // only its own field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberSetter set(c.name, 42);
        battle->visitState(set);
        // For the rows marked false, it does not matter which condition stopped the write: the
        // field may be closed to scripts, lie inside a group or not be a number.
        EXPECT_EQ(set.written, c.settable);
        // A row with no reader holds an empty function and is skipped. For the others, reading the
        // live field proves that the visitor was handed the field itself and not a copy.
        if (c.read) {
            EXPECT_EQ(c.read(), 42);
        }
    }
}

}  // namespace
