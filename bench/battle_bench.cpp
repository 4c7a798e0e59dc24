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
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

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

constexpr int kEpisodeFrames = 60;
constexpr int kWarmUpFrames = 31;  // monster shots leave half a second after they are fired
constexpr double kNever = 1e15;
constexpr int kPodShots = 100;
constexpr int kFrames = 6000;

struct KindCount {
    MonsterKindId id;
    int count;
};
constexpr KindCount kMix[] = {{MonsterKindId::Small, 120},    {MonsterKindId::Medium, 70},
                              {MonsterKindId::Big, 40},       {MonsterKindId::Ranged, 30},
                              {MonsterKindId::SmallBoss, 30}, {MonsterKindId::CrystalMiner, 10}};
constexpr int kMonsters = 300;
constexpr int kInRange = 10;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void report(benchmark::State& state, const std::vector<double>& frameMs) {
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
}

class FiringBattle {
public:
    FiringBattle() {
        eng::setLogEcho(false);
        eng::resources().setSearchPaths({PODSTORM_ASSET_DIR});
        store_ = eng::KeyValueStore::open(":memory:");
        store_->setInteger("equip1", 1);
        store_->setInteger("weapon1", 1);  // MINI GUN
        store_->setInteger("mg_rank", 19);
        director_ = std::make_unique<eng::Director>(eng::Size{960, 640}, clock_);
        director_->setAudio(&audio_);
        director_->setStore(store_.get());
        director_->runWithScene(HelloWorld::createScene());
        step();
        for (const auto& child : director_->getRunningScene()->getChildren())
            if (auto* b = dynamic_cast<HelloWorld*>(child.get())) battle_ = b;
        battle_->engineStart();
        battle_->progress.waveNumber = 9;
        // No hint card: it would hold the weapon and slow everything down.
        battle_->tutorial.monsterHint1Asked = battle_->tutorial.monsterHint2Asked = true;
        battle_->tutorial.monsterHint3Asked = true;
        shooter_ = eng::Sprite::create("warning.png");
        shooter_->setVisible(false);
        battle_->layers.game->addChild(shooter_);
        farAway_ = eng::Sprite::create("warning.png");
        farAway_->setVisible(false);
        battle_->layers.game->addChild(farAway_);
        step();
    }

    void step() {
        clock_.advanceFrame();
        director_->stepFrame(1.0f / 60.0f);
    }

    // Monsters around the pod (a few already in range), monster shots and the pod's own shots in
    // flight, a full magazine.
    void populate() {
        BattleMonsters& m = battle_->battleMonsters;
        for (MonsterKind* kind : kinds()) {
            for (auto& monster : kind->monsters) monster->removeFromParent();
            *kind = {};
        }
        for (MonsterShotId id : {MonsterShotId::Ranged, MonsterShotId::SmallBoss}) {
            for (auto& shot : m.shots(id).shots) shot->removeFromParent();
            m.shots(id) = {};
        }
        ShotLists& own = battle_->shots;
        for (ShotLists::List* list :
             {&own.mgProjectiles, &own.laserBeams, &own.rocketProjectiles, &own.chainBeams, &own.cannonBlasts,
              &own.laserBlasts, &own.rocketBlasts}) {
            for (auto& shot : *list) shot->removeFromParent();
            list->clear();
        }
        const eng::Vec2 pod = battle_->pod.pod->getPosition();
        for (const KindCount& k : kMix) {
            for (int i = 0; i < k.count; ++i) {
                m.spawnState().gate(k.id).nextSpawnTime = 0;
                // A few small monsters start inside the attack radius so the gun fires from the
                // first frame; the rest come from where monsters_bench puts them.
                const bool inRange = k.id == MonsterKindId::Small && i < kInRange;
                const eng::Vec2 at = inRange ? around(pod, 150, 250) : around(pod, 500, 1100);
                if (k.id == MonsterKindId::Small)
                    m.spawnMonster_sprout(at);
                else if (k.id == MonsterKindId::SmallBoss)
                    m.spawnMonster2(kNever, at);
                else
                    m.spawnMonster(k.id, at,
                                   k.id == MonsterKindId::CrystalMiner ? MoveMode::Cross : MoveMode::Chase);
            }
        }
        for (auto& gate : m.spawnState().gates) gate.nextSpawnTime = kNever;
        for (double& t : battle_->rangedMonsters.actionTimes) t = kNever;
        for (int i = 0; i < kPodShots; ++i)
            m.spawnMonster_projectile(i % 2 ? MonsterShotId::SmallBoss : MonsterShotId::Ranged,
                                      shooter_.get(), around(pod, 500, 1000));
        removeWarningArrows();
        for (int i = 0; i < kWarmUpFrames; ++i) step();
        // The pod's shots, aimed far enough that none lands within the episode.
        for (int i = 0; i < kPodShots; ++i) {
            farAway_->setPosition(around(battle_->pod.pod->getPosition(), 1500, 1600));
            battle_->mg_fire(farAway_.get(), false, 800);
        }
        battle_->weapons.slot1Ammo = battle_->weapons.slot1.capacity;
    }

    int liveMonsters() const {
        int n = 0;
        for (MonsterKind* kind : kinds()) n += static_cast<int>(kind->monsters.size());
        return n;
    }
    int podShots() const { return static_cast<int>(battle_->shots.mgProjectiles.size()); }
    int tags() const { return battle_->weapons.projectileTagCounter; }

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
    std::shared_ptr<eng::Sprite> farAway_;
    std::mt19937 rng_{2024};
};

void BM_BattleFrameWithWeapons(benchmark::State& state) {
    FiringBattle battle;
    std::vector<double> frameMs;
    int frame = 0, monsters = 0, shots = 0, fired = 0, tagsAtStart = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) {
            battle.populate();
            monsters = battle.liveMonsters();
            shots = std::max(shots, battle.podShots());
            tagsAtStart = battle.tags();
        }
        const auto start = std::chrono::steady_clock::now();
        battle.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000.0);
        if (frame % kEpisodeFrames == 0) fired += battle.tags() - tagsAtStart;
    }
    report(state, frameMs);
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
    std::vector<double> frameMs;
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
        const auto start = std::chrono::steady_clock::now();
        world->Step(1.0f / 60.0f, eng::PhysicsWorld::kVelocityIterations,
                    eng::PhysicsWorld::kPositionIterations);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000.0);
    }
    report(state, frameMs);
}
BENCHMARK(BM_BareBox2DStep)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
