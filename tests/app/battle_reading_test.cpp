// The autoplayer's reading of the battle's fields: the top-level names it knows, the carrier's
// kills inside the kinds, and nothing taken from a nested group that reuses a name.
#include "bot/battle_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/autoplayer.h"
#include "driver/screen_state.h"
#include "driver/snapshot.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/state_visitor.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "runtime.h"

namespace {

// A screen whose state walk is the test's own.
struct FakeBattle : eng::StateSource {
    std::function<void(eng::StateVisitor&)> walk;
    void visitState(eng::StateVisitor& v) override { walk(v); }
};

BattleReading read(std::function<void(eng::StateVisitor&)> walk) {
    FakeBattle battle;
    battle.walk = std::move(walk);
    return readBattle(battle);
}

// Groups and lists around the fields, as the battle shows them: each repeats names the reader
// must take only at the top level (or, for "killed", only under kinds.carrierBoss).
void decoys(eng::StateVisitor& v) {
    v.beginGroup("zoneParams");
    v.value("zoneNumber", 91);
    v.value("gameOver", true);
    v.value("offerPanel", std::string("decoy"));
    v.endGroup();
    v.beginGroup("kinds");
    for (const char* kind : {"small", "carrierBoss", "big"}) {
        v.beginGroup(kind);
        v.value("killed", kind == std::string("carrierBoss") ? 3 : 40);
        v.beginList("hitPoints");
        v.value("0", 17);
        v.value("1", 0);
        v.endList();
        v.endGroup();
    }
    v.beginGroup("waveNumber");  // a group named like a field: its entries are not the wave
    v.value("waveNumber", 77);
    v.endGroup();
    v.endGroup();
    v.beginGroup("carrierBoss");  // outside the kinds: not the carrier's kills
    v.value("killed", 55);
    v.endGroup();
    v.beginList("runScore");
    v.value("0", 66);
    v.endList();
}

TEST(BattleReading, TakesTheTopLevelFieldsAndTheCarriersKills) {
    int zone = 3, wave = 12, score = 4543;
    bool started = true, over = true, counting = true, boss = true, awaiting = true;
    bool result = false, complete = true, ready = false;
    const BattleReading r = read([&](eng::StateVisitor& v) {
        v.field("zoneNumber", zone);
        decoys(v);
        v.field("waveNumber", wave);
        v.field("runScore", score);
        v.field("engineStarted", started);
        v.field("gameOver", over);
        v.value("deathCause", std::string("zone3_monster_big"));
        v.value("paused", true);
        v.field("bossFightActive", boss);
        v.field("zoneComplete", complete);
        v.field("counting", counting);
        v.field("resultShown", result);
        v.field("videoReady", ready);
        v.field("videoAwaitingOutcome", awaiting);
        v.value("offerPanel", std::string("offer"));
        decoys(v);
    });
    EXPECT_EQ(r.zoneNumber, 3);
    EXPECT_EQ(r.waveNumber, 12);
    EXPECT_EQ(r.runScore, 4543);
    EXPECT_EQ(r.carriersKilled, 3);
    EXPECT_EQ(r.deathCause, "zone3_monster_big");
    EXPECT_EQ(r.offerPanel, "offer");
    EXPECT_TRUE(r.engineStarted);
    EXPECT_TRUE(r.gameOver);
    EXPECT_TRUE(r.paused);
    EXPECT_TRUE(r.bossFightActive);
    EXPECT_TRUE(r.zoneComplete);
    EXPECT_TRUE(r.counting);
    EXPECT_TRUE(r.videoAwaitingOutcome);
    EXPECT_FALSE(r.resultShown);
    EXPECT_FALSE(r.videoReady);
}

TEST(BattleReading, FieldsNotShownKeepTheirDefaults) {
    const BattleReading r = read(decoys);
    EXPECT_EQ(r.offerPanel, "hidden");
    EXPECT_EQ(r.zoneNumber, 0);
    EXPECT_EQ(r.waveNumber, 0);
    EXPECT_EQ(r.runScore, 0);
    EXPECT_EQ(r.deathCause, "");
    EXPECT_FALSE(r.gameOver);
    EXPECT_EQ(r.carriersKilled, 3);
}

TEST(BattleReading, NumbersAsASnapshotReaderTakesThem) {
    const struct {
        const char* name;
        std::function<void(eng::StateVisitor&)> walk;
        int wave;
        long score;
    } cases[] = {
        {"a fraction is cut off",
         [](eng::StateVisitor& v) {
             v.value("waveNumber", 7.9);
             v.value("runScore", 1234.5);
         },
         7, 1234},
        {"a float field",
         [](eng::StateVisitor& v) {
             float wave = 5.25f;
             v.field("waveNumber", wave);
         },
         5, 0},
        {"shown twice: the last value",
         [](eng::StateVisitor& v) {
             v.value("waveNumber", 4);
             v.value("runScore", 10);
             v.value("waveNumber", 9);
             v.value("runScore", 20);
         },
         9, 20},
        {"an unbalanced end leaves the top level where it is",
         [](eng::StateVisitor& v) {
             v.endGroup();
             v.value("waveNumber", 6);
         },
         6, 0},
    };
    for (const auto& c : cases) {
        const BattleReading r = read(c.walk);
        EXPECT_EQ(r.waveNumber, c.wave) << c.name;
        EXPECT_EQ(r.runScore, c.score) << c.name;
    }
}

// The reading of a real battle, played by the autoplayer, agrees with the snapshot's `state` at
// every look: the names and types the battle shows are the ones the reader takes.
TEST(BattleReading, AgreesWithTheSnapshotThroughAPlayedBattle) {
    Options options;
    options.headless = true;
    options.save = ":memory:";
    options.bot = true;
    eng::VirtualClock clock;
    Runtime runtime(options, clock, std::make_unique<eng::RecordingAudio>(resolveSound));
    runtime.store().setInteger("current_zone", 2);
    runtime.store().setInteger("accomplishedZone", 2);
    runtime.store().setInteger("equip1", 1);
    runtime.store().setInteger("equip2", 3);
    runtime.store().setInteger("equips", 2);
    eng::globalRandom().seed(5);
    std::string error;
    ASSERT_TRUE(runtime.launch("battle", &error)) << error;
    Autoplayer bot(5);
    bot.setPausing(false);
    auto& director = runtime.director();
    int looks = 0, started = 0;
    for (long frame = 0; frame < 60L * 60; ++frame) {
        bot.beforeFrame(director);
        clock.advanceFrame();
        director.stepFrame(1.0f / 60.0f);
        if (frame % 10 != 0) continue;
        // The run over, the battle gives way to the next screen.
        if (screenClassName(*director.getRunningScene()) != "HelloWorld") break;
        eng::StateSource* source = runningStateSource(director);
        ASSERT_NE(source, nullptr);
        const BattleReading r = readBattle(*source);
        const Json s = stateToJson(director);
        const std::string at = "frame " + std::to_string(frame);
        EXPECT_EQ(r.offerPanel, s.value("offerPanel", std::string("hidden"))) << at;
        EXPECT_EQ(r.deathCause, s.value("deathCause", std::string())) << at;
        EXPECT_EQ(r.zoneNumber, s.value("zoneNumber", -1)) << at;
        EXPECT_EQ(r.waveNumber, s.value("waveNumber", -1)) << at;
        EXPECT_EQ(r.runScore, s.value("runScore", -1L)) << at;
        EXPECT_EQ(r.carriersKilled, s.at("kinds").at("carrierBoss").value("killed", -1)) << at;
        for (const auto& [name, flag] : {std::pair{"resultShown", r.resultShown},
                                         {"zoneComplete", r.zoneComplete},
                                         {"gameOver", r.gameOver},
                                         {"paused", r.paused},
                                         {"engineStarted", r.engineStarted},
                                         {"videoReady", r.videoReady},
                                         {"videoAwaitingOutcome", r.videoAwaitingOutcome},
                                         {"bossFightActive", r.bossFightActive},
                                         {"counting", r.counting}})
            EXPECT_EQ(flag, s.value(name, !flag)) << name << " at " << at;
        ++looks;
        started += r.engineStarted;
    }
    EXPECT_GT(looks, 100);   // a look every 10 frames for most of a minute
    EXPECT_GT(started, 90);  // the battle was under way, not only its start
}

}  // namespace
