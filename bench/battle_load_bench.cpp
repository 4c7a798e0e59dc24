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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "game/battle/hello_world.h"

namespace {

constexpr int kFrames = 3600;
constexpr double kNever = 1e15;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kCircleRadius = 500;
constexpr float kCircleSeconds = 20;

// The zone-1 mix of 300, in parts of 30: it scales with the count.
struct KindShare {
    MonsterKindId id;
    int per30;
};
constexpr KindShare kMix[] = {{MonsterKindId::Small, 12},    {MonsterKindId::Medium, 7},
                              {MonsterKindId::Big, 4},       {MonsterKindId::Ranged, 3},
                              {MonsterKindId::SmallBoss, 3}, {MonsterKindId::CrystalMiner, 1}};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void report(benchmark::State& state, std::vector<double>& frameMs, int monsters) {
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["us_per_monster"] = 1000.0 * percentile(frameMs, 0.5) / monsters;
    state.counters["monsters"] = monsters;
}

class LoadedBattle {
public:
    LoadedBattle() {
        eng::setLogEcho(false);
        eng::resources().setSearchPaths({PODSTORM_ASSET_DIR});
        store_ = eng::KeyValueStore::open(":memory:");
        director_ = std::make_unique<eng::Director>(eng::Size{960, 640}, clock_);
        director_->setAudio(&audio_);
        director_->setStore(store_.get());
        director_->runWithScene(HelloWorld::createScene());
        step();
        for (const auto& child : director_->getRunningScene()->getChildren())
            if (auto* b = dynamic_cast<HelloWorld*>(child.get())) battle_ = b;
        battle_->engineStart();
        battle_->progress.waveNumber = 9;
        battle_->tutorial.monsterHint1Asked = battle_->tutorial.monsterHint2Asked = true;
        battle_->tutorial.monsterHint3Asked = true;
        battle_->setVulnerable(false);
        battle_->drops.nextCrateTime = kNever;
        // The portal opens once, and a pod that flies into it leaves for the bonus stage.
        battle_->portalState.shown = true;
        step();
        const eng::Rect arena = battle_->arena.rect;
        centre_ = {arena.origin.x + arena.size.width / 2, arena.origin.y + arena.size.height / 2};
    }

    void step() {
        clock_.advanceFrame();
        director_->stepFrame(kDt);
    }

    // Puts `count` monsters of the mix around the pod, which stands at the arena's centre.
    void populate(int count) {
        placePod(centre_);
        BattleMonsters& m = battle_->battleMonsters;
        int made = 0;
        for (int round = 0; made < count; ++round)
            for (const KindShare& k : kMix)
                for (int i = 0; i < k.per30 && made < count; ++i, ++made) {
                    m.spawnState().gate(k.id).nextSpawnTime = 0;
                    const eng::Vec2 at = around(centre_, 500, 1000);
                    if (k.id == MonsterKindId::Small)
                        m.spawnMonster_sprout(at);
                    else if (k.id == MonsterKindId::SmallBoss)
                        m.spawnMonster2(kNever, at);
                    else
                        m.spawnMonster(k.id, at, MoveMode::Chase);
                }
        for (auto& gate : m.spawnState().gates) gate.nextSpawnTime = kNever;
        removeWarningArrows();
    }

    // Flies the pod on its circle (a chase) or holds it where it stands (monsters push it); holds
    // the gun.
    void beforeFrame(int frame, bool circling) {
        battle_->weapons.nextFireTime = kNever;
        if (!circling) return placePod(centre_);
        const float a = 6.2831853f * static_cast<float>(frame) * kDt / kCircleSeconds;
        placePod({centre_.x + kCircleRadius * std::cos(a), centre_.y + kCircleRadius * std::sin(a)});
    }

    int liveMonsters() const {
        int n = 0;
        for (const MonsterKind* kind :
             {&battle_->smallMonsters, &battle_->mediumMonsters, &battle_->bigMonsters,
              &battle_->rangedMonsters, &battle_->crystalMiners, &battle_->smallBosses})
            n += static_cast<int>(kind->monsters.size());
        return n;
    }

    size_t bodies() const { return battle_->getScene()->getPhysicsWorld()->bodyCount(); }

private:
    void placePod(eng::Vec2 at) {
        battle_->pod.pod->setPosition(at);
        battle_->pod.body->setVelocity({0, 0});
    }
    eng::Vec2 around(eng::Vec2 c, float near, float far) {
        std::uniform_real_distribution<float> angle(0, 6.2831853f), dist(near, far);
        const float a = angle(rng_), d = dist(rng_);
        return {c.x + d * std::cos(a), c.y + d * std::sin(a)};
    }
    void removeWarningArrows() {
        std::vector<eng::Node*> arrows;
        for (const auto& child : battle_->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child.get());
                s && s->getSpriteFrame()->name == "warning.png")
                arrows.push_back(s);
        for (eng::Node* a : arrows) a->removeFromParent();
    }

    eng::VirtualClock clock_;
    eng::RecordingAudio audio_;
    std::unique_ptr<eng::KeyValueStore> store_;
    std::unique_ptr<eng::Director> director_;
    HelloWorld* battle_ = nullptr;
    eng::Vec2 centre_;
    std::mt19937 rng_{2024};
};

void runBattle(benchmark::State& state, int monsters, bool circling) {
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadedBattle battle;
        battle.populate(monsters);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            battle.beforeFrame(frame, circling);
            const auto start = std::chrono::steady_clock::now();
            battle.step();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            frameMs.push_back(took.count() * 1000.0);
        }
        alive = battle.liveMonsters();
        if (battle.bodies() < static_cast<size_t>(monsters))
            state.SkipWithError("the monsters' bodies left the world");
        state.SetIterationTime(percentile(frameMs, 0.99) / 1000.0);
    }
    report(state, frameMs, alive);
}

// Bare Box2D: a pod circle and `monsters` circles of the battle's sizes, each moved every frame a
// step of its speed toward the pod (as a chase leg moves it) and paired only with the pod.
void runBare(benchmark::State& state, int monsters, bool circling) {
    constexpr float ppm = eng::PhysicsWorld::kPointsPerMetre;
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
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
                                 speed(rng) * kDt / ppm);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (circling) {
                const float a = 6.2831853f * static_cast<float>(frame) * kDt / kCircleSeconds;
                pod->SetTransform(centre + (kCircleRadius / ppm) * b2Vec2(std::cos(a), std::sin(a)), 0);
            }
            for (auto& [body, step] : chasers) {
                const b2Vec2 to = pod->GetPosition() - body->GetPosition();
                const float length = to.Length();
                body->SetTransform(
                    length <= step ? pod->GetPosition() : body->GetPosition() + (step / length) * to, 0);
            }
            world.Step(kDt, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            frameMs.push_back(took.count() * 1000.0);
        }
        state.SetIterationTime(percentile(frameMs, 0.99) / 1000.0);
    }
    report(state, frameMs, monsters);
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
