// One headless battle frame with 300 monsters of mixed kinds chasing the pod and 100 monster shots
// in flight: the whole frame (actions, the battle's frame loop with the monster passes, physics),
// no rendering. Goal: median and 99th percentile under 0.5 ms, 3 % of a 60 Hz frame.
//
// Monsters chase and would pile up on the pod, and shots end their flight, so the battle is
// repopulated (untimed) every kEpisodeFrames frames; each timed frame is one of those.
// The second run takes the monsters' bodies out of the physics world, which leaves the monster
// passes, the battle's frame loop and the actions: the difference is the physics of 300 bodies.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/battle_harness.h"
#include "engine/physics/physics_body.h"

namespace {

using bench::kNever;

constexpr int kEpisodeFrames = 60;
// Shots are launched half a second after they are fired; these frames run untimed first.
constexpr int kWarmUpFrames = 31;
constexpr int kShots = 100;

class BusyBattle {
public:
    BusyBattle() {
        shooter_ = harness_.addHiddenMarker();
        step();
    }

    void step() { harness_.step(); }

    // Clears the monsters and shots and puts the mix back around the pod, with shots in flight.
    void populate(bool withBodies) {
        HelloWorld& battle = harness_.battle();
        harness_.clearMonstersAndShots();
        const eng::Vec2 pod = battle.pod.pod->getPosition();
        for (const bench::KindCount& k : bench::kZoneOneMix)
            for (int i = 0; i < k.count; ++i)
                harness_.spawn(k.id, harness_.around(pod, 500, 1100),
                               k.id == MonsterKindId::CrystalMiner ? MoveMode::Cross : MoveMode::Chase);
        // Nothing more spawns, and the shooters hold their fire: the counts stay as set.
        harness_.holdSpawns();
        for (double& t : battle.rangedMonsters.actionTimes) t = kNever;
        harness_.launchMonsterShots(*shooter_, kShots, pod, 500, 1000);
        harness_.removeWarningArrows();
        if (!withBodies)
            for (MonsterKind* kind : harness_.allKinds())
                for (auto& monster : kind->monsters)
                    if (eng::PhysicsBody* body = monster->getPhysicsBody()) body->removeFromWorld();
        for (int i = 0; i < kWarmUpFrames; ++i) step();
    }

    int liveMonsters() const { return harness_.liveMonsters(harness_.allKinds()); }
    int shotsInFlight() {
        int n = 0;
        for (MonsterShotId id : {MonsterShotId::Ranged, MonsterShotId::SmallBoss})
            for (const auto& shot : harness_.monsters().shots(id).shots) n += shot->isVisible();
        return n;
    }

private:
    bench::HeadlessBattle harness_;
    std::shared_ptr<eng::Sprite> shooter_;
};

void BM_BattleFrameWithMonsters(benchmark::State& state) {
    const bool withBodies = state.range(0) != 0;
    BusyBattle battle;
    bench::FrameTimes frames;
    int frame = 0, monsters = 0, shots = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            battle.populate(withBodies);
            monsters = battle.liveMonsters();
            shots = battle.shotsInFlight();
        }
        state.SetIterationTime(frames.time([&] { battle.step(); }));
    }
    frames.report(state);
    state.counters["monsters"] = monsters;
    state.counters["shots_in_flight"] = shots;
}
BENCHMARK(BM_BattleFrameWithMonsters)
    ->ArgName("bodies")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
