// The battle at its real load: monsters that are never spread again, so every chase leg ends on the
// pod and they meet there. Each run is one minute of play (3,600 frames) and every frame is timed:
// actions, the battle's frame loop, physics; no drawing. The pod is invulnerable, so nothing ends
// the run, holds its fire, so nothing thins the crowd, and no more monsters spawn; the portal stays
// shut.
//
// - Chase: 300 monsters of the zone-1 mix chasing a pod that flies a wide circle.
// - PileUp/N: N monsters of the mix on a pod that stands still (50 to 600: how the cost grows).
//
// The anchor beside each is bare Box2D doing the least the battle needs of it: the same number of
// circles driven to the same place every frame, paired only with the pod's circle (the library's
// own category filter), stepped with the engine's iterations.
// Goals: p99 at most 0.5 ms in the chase, at most 2 ms in the pile-up of 300, and a cost that grows
// no faster than the monster count.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/battle_harness.h"
#include "bench/ratio_table.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/battle/portal/portal_state.h"

namespace {

using bench::kFrameSeconds;
using bench::kNever;

constexpr int kFrames = 3600;
constexpr float kCircleRadius = 500;
constexpr float kCircleSeconds = 20;

// The zone-1 mix of 300 in parts of 30, which scales with the count.
constexpr int kMixParts = 10;

void report(benchmark::State& state, const bench::FrameTimes& frames, int monsters) {
    frames.report(state);
    state.counters["us_per_monster"] = 1000.0 * frames.median() / monsters;
    state.counters["monsters"] = monsters;
}

class LoadedBattle {
public:
    LoadedBattle() {
        HelloWorld& battle = harness_.battle();
        battle.setVulnerable(false);
        battle.drops.nextCrateTime = kNever;
        // The portal opens once, and a pod that flies into it leaves for the bonus stage.
        battle.portalState.shown = true;
        harness_.step();
        const eng::Rect arena = battle.arena.rect;
        centre_ = {arena.origin.x + arena.size.width / 2, arena.origin.y + arena.size.height / 2};
    }

    void step() { harness_.step(); }

    // Puts `count` monsters of the mix around the pod, which stands at the arena's centre.
    void populate(int count) {
        placePod(centre_);
        int made = 0;
        for (int round = 0; made < count; ++round)
            for (const bench::KindCount& k : bench::kZoneOneMix)
                for (int i = 0; i < k.count / kMixParts && made < count; ++i, ++made)
                    harness_.spawn(k.id, harness_.around(centre_, 500, 1000), MoveMode::Chase);
        harness_.holdSpawns();
        harness_.removeWarningArrows();
    }

    // Flies the pod on its circle (a chase) or holds it where it stands (monsters push it); holds
    // the gun.
    void beforeFrame(int frame, bool circling) {
        harness_.battle().weapons.nextFireTime = kNever;
        if (!circling) return placePod(centre_);
        const float a = 6.2831853f * static_cast<float>(frame) * kFrameSeconds / kCircleSeconds;
        placePod({centre_.x + kCircleRadius * std::cos(a), centre_.y + kCircleRadius * std::sin(a)});
    }

    // The monsters of the mix still in the battle.
    int liveMonsters() const {
        return harness_.liveMonsters(
            harness_.kinds({MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::Big,
                            MonsterKindId::Ranged, MonsterKindId::CrystalMiner, MonsterKindId::SmallBoss}));
    }

    size_t bodies() const { return harness_.battle().getScene()->getPhysicsWorld()->bodyCount(); }

private:
    void placePod(eng::Vec2 at) {
        harness_.battle().pod.pod->setPosition(at);
        harness_.battle().pod.body->setVelocity({0, 0});
    }

    bench::HeadlessBattle harness_;
    eng::Vec2 centre_;
};

void runBattle(benchmark::State& state, int monsters, bool circling) {
    bench::FrameTimes frames;
    frames.ms.reserve(kFrames);
    int alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadedBattle battle;
        battle.populate(monsters);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            battle.beforeFrame(frame, circling);
            frames.time([&] { battle.step(); });
        }
        alive = battle.liveMonsters();
        if (battle.bodies() < static_cast<size_t>(monsters))
            state.SkipWithError("the monsters' bodies left the world");
        state.SetIterationTime(frames.p99() / 1000.0);
    }
    report(state, frames, alive);
}

// Bare Box2D: a pod circle and `monsters` circles of the battle's sizes, each moved every frame a
// step of its speed toward the pod (as a chase leg moves it) and paired only with the pod.
void runBare(benchmark::State& state, int monsters, bool circling) {
    constexpr float ppm = eng::PhysicsWorld::kPointsPerMetre;
    bench::FrameTimes frames;
    frames.ms.reserve(kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(b2Vec2(0, 0));
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> angle(0, 6.2831853f), dist(500, 1000), radius(20, 60),
            speed(20, 230);
        auto circle = [&](b2Vec2 at, float r, uint16_t category, uint16_t mask) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = at;
            def.fixedRotation = true;
            def.allowSleep = false;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = r / ppm;
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 0.1f;
            fixture.restitution = 0.5f;
            fixture.friction = 1;
            fixture.filter.categoryBits = category;
            fixture.filter.maskBits = mask;
            body->CreateFixture(&fixture);
            return body;
        };
        const b2Vec2 centre(1000 / ppm, 650 / ppm);
        b2Body* pod = circle(centre, 40, 1, 0xFFFF);
        std::vector<std::pair<b2Body*, float>> chasers;
        for (int i = 0; i < monsters; ++i) {
            const float a = angle(rng), d = dist(rng) / ppm;
            chasers.emplace_back(circle(centre + b2Vec2(d * std::cos(a), d * std::sin(a)), radius(rng), 2, 1),
                                 speed(rng) * kFrameSeconds / ppm);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            frames.time([&] {
                if (circling) {
                    const float a = 6.2831853f * static_cast<float>(frame) * kFrameSeconds / kCircleSeconds;
                    pod->SetTransform(centre + (kCircleRadius / ppm) * b2Vec2(std::cos(a), std::sin(a)), 0);
                }
                for (auto& [body, step] : chasers) {
                    const b2Vec2 to = pod->GetPosition() - body->GetPosition();
                    const float length = to.Length();
                    body->SetTransform(
                        length <= step ? pod->GetPosition() : body->GetPosition() + (step / length) * to, 0);
                }
                world.Step(kFrameSeconds, eng::PhysicsWorld::kVelocityIterations,
                           eng::PhysicsWorld::kPositionIterations);
            });
        state.SetIterationTime(frames.p99() / 1000.0);
    }
    report(state, frames, monsters);
}

void BM_Chase(benchmark::State& state) { runBattle(state, 300, true); }
void BM_ChaseBare(benchmark::State& state) { runBare(state, 300, true); }
void BM_PileUp(benchmark::State& state) { runBattle(state, static_cast<int>(state.range(0)), false); }
void BM_PileUpBare(benchmark::State& state) { runBare(state, static_cast<int>(state.range(0)), false); }

// One minute of play per run; the reported time is the run's p99 frame.
BENCHMARK(BM_Chase)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaseBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PileUp)
    ->ArgName("monsters")
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Arg(450)
    ->Arg(600)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PileUpBare)
    ->ArgName("monsters")
    ->Arg(50)
    ->Arg(300)
    ->Arg(600)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioRow> rows{
        {"battle frame p99, chase of 300",
         "BM_Chase/iterations:1/manual_time",
         {"BM_ChaseBare/iterations:1/manual_time"},
         "<= 0.5 ms"},
    };
    for (int n : {50, 300, 600}) {
        const std::string arg = "/monsters:" + std::to_string(n) + "/iterations:1/manual_time";
        rows.push_back({"battle frame p99, pile-up of " + std::to_string(n),
                        "BM_PileUp" + arg,
                        {"BM_PileUpBare" + arg},
                        n == 300 ? "<= 2 ms" : "linear in the count"});
    }
    return bench::runWithTable(argc, argv, std::move(rows));
}
