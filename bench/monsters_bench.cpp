// One headless battle frame with 300 monsters of mixed kinds chasing the pod and 100 monster shots
// in flight: the whole frame (actions, the battle's frame loop with the monster passes, physics),
// no rendering. Goal: median and 99th percentile under 0.5 ms, 3 % of a 60 Hz frame.
//
// Monsters chase and would pile up on the pod, and shots end their flight, so the battle is
// repopulated (untimed) every kEpisodeFrames frames; each timed frame is one of those.
// The second run takes the monsters' bodies out of the physics world, which leaves the monster
// passes, the battle's frame loop and the actions: the difference is the physics of 300 bodies.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "game/battle/hello_world.h"

namespace {

constexpr int kEpisodeFrames = 60;
// Shots are launched half a second after they are fired; these frames run untimed first.
constexpr int kWarmUpFrames = 31;
constexpr double kNever = 1e15;

struct KindCount {
    MonsterKindId id;
    int count;
};
constexpr KindCount kMix[] = {{MonsterKindId::Small, 120},    {MonsterKindId::Medium, 70},
                              {MonsterKindId::Big, 40},       {MonsterKindId::Ranged, 30},
                              {MonsterKindId::SmallBoss, 30}, {MonsterKindId::CrystalMiner, 10}};
constexpr int kShots = 100;

class BusyBattle {
public:
    BusyBattle() {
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
        // No hint card: it would put the battle in slow motion.
        battle_->tutorial.monsterHint1Asked = battle_->tutorial.monsterHint2Asked = true;
        battle_->tutorial.monsterHint3Asked = true;
        shooter_ = eng::Sprite::create("warning.png");
        shooter_->setVisible(false);
        battle_->layers.game->addChild(shooter_);
        step();
    }

    void step() {
        clock_.advanceFrame();
        director_->stepFrame(1.0f / 60.0f);
    }

    // Clears the monsters and shots and puts the mix back around the pod, with shots in flight.
    void populate(bool withBodies) {
        BattleMonsters& m = battle_->battleMonsters;
        for (MonsterKind* kind : kinds()) {
            for (auto& monster : kind->monsters) monster->removeFromParent();
            *kind = {};
        }
        for (MonsterShotId id : {MonsterShotId::Ranged, MonsterShotId::SmallBoss}) {
            for (auto& shot : m.shots(id).shots) shot->removeFromParent();
            m.shots(id) = {};
        }
        const eng::Vec2 pod = battle_->pod.pod->getPosition();
        for (const KindCount& k : kMix) {
            for (int i = 0; i < k.count; ++i) {
                m.spawnState().gate(k.id).nextSpawnTime = 0;
                const eng::Vec2 at = around(pod, 500, 1100);
                if (k.id == MonsterKindId::Small)
                    m.spawnMonster_sprout(at);
                else if (k.id == MonsterKindId::SmallBoss)
                    m.spawnMonster2(kNever, at);
                else
                    m.spawnMonster(k.id, at,
                                   k.id == MonsterKindId::CrystalMiner ? MoveMode::Cross : MoveMode::Chase);
            }
        }
        // Nothing more spawns, and the shooters hold their fire: the counts stay as set.
        for (auto& gate : m.spawnState().gates) gate.nextSpawnTime = kNever;
        for (double& t : battle_->rangedMonsters.actionTimes) t = kNever;
        for (int i = 0; i < kShots; ++i)
            m.spawnMonster_projectile(i % 2 ? MonsterShotId::SmallBoss : MonsterShotId::Ranged,
                                      shooter_.get(), around(pod, 500, 1000));
        removeWarningArrows();
        if (!withBodies)
            for (MonsterKind* kind : kinds())
                for (auto& monster : kind->monsters)
                    if (eng::PhysicsBody* body = monster->getPhysicsBody()) body->removeFromWorld();
        for (int i = 0; i < kWarmUpFrames; ++i) step();
    }

    int liveMonsters() const {
        int n = 0;
        for (MonsterKind* kind : kinds()) n += static_cast<int>(kind->monsters.size());
        return n;
    }
    int shotsInFlight() {
        int n = 0;
        for (MonsterShotId id : {MonsterShotId::Ranged, MonsterShotId::SmallBoss})
            for (const auto& shot : battle_->battleMonsters.shots(id).shots) n += shot->isVisible();
        return n;
    }

private:
    std::vector<MonsterKind*> kinds() const {
        return {&battle_->smallMonsters,  &battle_->mediumMonsters, &battle_->bigMonsters,
                &battle_->rangedMonsters, &battle_->crystalMiners,  &battle_->carrierBosses,
                &battle_->smallBosses};
    }
    eng::Vec2 around(eng::Vec2 c, float near, float far) {
        std::uniform_real_distribution<float> angle(0, 6.2831853f), dist(near, far);
        const float a = angle(rng_), d = dist(rng_);
        return {c.x + d * std::cos(a), c.y + d * std::sin(a)};
    }
    // A real battle shows a few arrows at a time, not three hundred.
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
    std::shared_ptr<eng::Sprite> shooter_;
    std::mt19937 rng_{2024};
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void BM_BattleFrameWithMonsters(benchmark::State& state) {
    const bool withBodies = state.range(0) != 0;
    BusyBattle battle;
    std::vector<double> frameMs;
    int frame = 0, monsters = 0, shots = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            battle.populate(withBodies);
            monsters = battle.liveMonsters();
            shots = battle.shotsInFlight();
        }
        const auto start = std::chrono::steady_clock::now();
        battle.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000.0);
    }
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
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
