// One headless battle frame with the weapons at work: 300 monsters of mixed kinds chasing the
// pod, 100 of the pod's shots in flight and the MINI GUN at rank 19 firing every 106 ms at the
// first monster in range. The whole frame (actions, the battle's frame loop with targeting and
// firing, physics), no rendering. Goal: 99th percentile at most 0.5 ms.
//
// The anchor is the bare library under it: Box2D stepping the same 300 circles, with the engine's
// solver iterations, and nothing else. The difference is the battle's own cost.
//
// The battle is repopulated (untimed) every kEpisodeFrames frames, as in monsters_bench.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/battle_harness.h"
#include "engine/physics/physics_world.h"

namespace {

using bench::kNever;

constexpr int kEpisodeFrames = 60;
constexpr int kWarmUpFrames = 31;  // monster shots leave half a second after they are fired
constexpr int kPodShots = 100;
constexpr int kFrames = 6000;
constexpr int kMonsters = 300;
constexpr int kInRange = 10;

class FiringBattle {
public:
    FiringBattle() : harness_({{"equip1", 1}, {"weapon1", 1} /* MINI GUN */, {"mg_rank", 19}}) {
        shooter_ = harness_.addHiddenMarker();
        farAway_ = harness_.addHiddenMarker();
        step();
    }

    void step() { harness_.step(); }

    // Monsters around the pod (a few already in range), monster shots and the pod's own shots in
    // flight, a full magazine.
    void populate() {
        HelloWorld& battle = harness_.battle();
        // The stand-in shooter's delayed launches point at the shots about to be dropped.
        shooter_->stopAllActions();
        harness_.clearMonstersAndShots();
        ShotLists& own = battle.shots;
        for (ShotLists::List* list :
             {&own.mgProjectiles, &own.laserBeams, &own.rocketProjectiles, &own.chainBeams, &own.cannonBlasts,
              &own.laserBlasts, &own.rocketBlasts}) {
            for (auto& shot : *list) shot->removeFromParent();
            list->clear();
        }
        const eng::Vec2 pod = battle.pod.pod->getPosition();
        for (const bench::KindCount& k : bench::kZoneOneMix) {
            for (int i = 0; i < k.count; ++i) {
                // A few small monsters start inside the attack radius so the gun fires from the
                // first frame; the rest come from where monsters_bench puts them.
                const bool inRange = k.id == MonsterKindId::Small && i < kInRange;
                const eng::Vec2 at =
                    inRange ? harness_.around(pod, 150, 250) : harness_.around(pod, 500, 1100);
                harness_.spawn(k.id, at,
                               k.id == MonsterKindId::CrystalMiner ? MoveMode::Cross : MoveMode::Chase);
            }
        }
        harness_.holdSpawns();
        for (double& t : battle.rangedMonsters.actionTimes) t = kNever;
        harness_.launchMonsterShots(*shooter_, kPodShots, pod, 500, 1000);
        harness_.removeWarningArrows();
        for (int i = 0; i < kWarmUpFrames; ++i) step();
        // The pod's shots, aimed far enough that none lands within the episode.
        for (int i = 0; i < kPodShots; ++i) {
            farAway_->setPosition(harness_.around(battle.pod.pod->getPosition(), 1500, 1600));
            battle.mg_fire(farAway_.get(), false, 800);
        }
        battle.weapons.slot1Ammo = battle.weapons.slot1.capacity;
    }

    int liveMonsters() const { return harness_.liveMonsters(harness_.allKinds()); }
    int podShots() const { return static_cast<int>(harness_.battle().shots.mgProjectiles.size()); }
    int tags() const { return harness_.battle().weapons.projectileTagCounter; }

private:
    bench::HeadlessBattle harness_;
    std::shared_ptr<eng::Sprite> shooter_;
    std::shared_ptr<eng::Sprite> farAway_;
};

void BM_BattleFrameWithWeapons(benchmark::State& state) {
    FiringBattle battle;
    bench::FrameTimes frames;
    int frame = 0, monsters = 0, shots = 0, fired = 0, tagsAtStart = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            battle.populate();
            monsters = battle.liveMonsters();
            shots = std::max(shots, battle.podShots());
            tagsAtStart = battle.tags();
        }
        state.SetIterationTime(frames.time([&] { battle.step(); }));
        if (frame % kEpisodeFrames == 0) fired += battle.tags() - tagsAtStart;
    }
    frames.report(state);
    state.counters["monsters"] = monsters;
    state.counters["pod_shots_in_flight"] = shots;
    state.counters["shots_fired_per_s"] =
        static_cast<double>(fired) / (static_cast<double>(frame / kEpisodeFrames * kEpisodeFrames) / 60.0);
}
BENCHMARK(BM_BattleFrameWithWeapons)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same 300 circles chasing the centre in a bare Box2D world: the floor under any battle frame.
void BM_BareBox2DStep(benchmark::State& state) {
    constexpr float ppm = eng::PhysicsWorld::kPointsPerMetre;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), dist(500, 1100), radius(20, 60);
    std::unique_ptr<b2World> world;
    bench::FrameTimes frames;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            world = std::make_unique<b2World>(b2Vec2(0, 0));
            world->SetAllowSleeping(false);
            for (int i = 0; i < kMonsters; ++i) {
                const float a = angle(rng), d = dist(rng);
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set(d * std::cos(a) / ppm, d * std::sin(a) / ppm);
                def.linearVelocity.Set(-140 * std::cos(a) / ppm, -140 * std::sin(a) / ppm);
                def.fixedRotation = true;
                b2Body* body = world->CreateBody(&def);
                b2CircleShape circle;
                circle.m_radius = radius(rng) / ppm;
                b2FixtureDef fixture;
                fixture.shape = &circle;
                fixture.density = 1;
                fixture.restitution = 1;
                body->CreateFixture(&fixture);
            }
        }
        state.SetIterationTime(frames.time([&] {
            world->Step(1.0f / 60.0f, eng::PhysicsWorld::kVelocityIterations,
                        eng::PhysicsWorld::kPositionIterations);
        }));
    }
    frames.report(state);
}
BENCHMARK(BM_BareBox2DStep)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
