#pragma once

// What the battle benchmarks share: a headless battle on a virtual clock (recording audio, an
// in-memory store) with the helpers that set up a crowd around the pod, the zone-1 mix of monsters,
// and the frame times each run collects and reports as median and 99th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_assets.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "game/battle/drops/drop_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/weapon_state.h"

namespace bench {

// A time no timer of the battle reaches within a run.
inline constexpr double kNever = 1e15;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The zone-1 mix of 300 monsters.
struct KindCount {
    MonsterKindId id;
    int count;
};
inline constexpr KindCount kZoneOneMix[] = {
    {MonsterKindId::Small, 120}, {MonsterKindId::Medium, 70},    {MonsterKindId::Big, 40},
    {MonsterKindId::Ranged, 30}, {MonsterKindId::SmallBoss, 30}, {MonsterKindId::CrystalMiner, 10}};

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// The wall time of each timed frame, in milliseconds.
struct FrameTimes {
    std::vector<double> ms;

    // Runs `frame` and keeps its time; returns it in seconds (for State::SetIterationTime).
    template <class Frame>
    double time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count() * 1000.0);
        return took.count();
    }
    double median() const { return percentile(ms, 0.5); }
    double p99() const { return percentile(ms, 0.99); }
    void report(benchmark::State& state) const {
        state.counters["median_ms"] = median();
        state.counters["p99_ms"] = p99();
    }
};

// The battle scene running headless, started at wave 9 with no hint card (a card would slow the
// battle down and hold the weapon). Setting-up that a benchmark adds ends with a step().
class HeadlessBattle {
public:
    // `storeIntegers` go into the store before the battle reads it.
    explicit HeadlessBattle(std::initializer_list<std::pair<std::string, int>> storeIntegers = {}) {
        eng::setLogEcho(false);
        eng::resources().setSearchPaths({benchAssetDir()});
        store_ = eng::KeyValueStore::open(":memory:");
        for (const auto& [key, value] : storeIntegers) store_->setInteger(key, value);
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
    }

    void step() {
        clock_.advanceFrame();
        director_->stepFrame(kFrameSeconds);
    }

    HelloWorld& battle() const { return *battle_; }
    BattleMonsters& monsters() const { return battle_->battleMonsters; }

    // The monster lists of the given kinds, in that order.
    std::vector<MonsterKind*> kinds(std::initializer_list<MonsterKindId> ids) const {
        std::vector<MonsterKind*> out;
        for (MonsterKindId id : ids) out.push_back(&monsters().kind(id));
        return out;
    }
    std::vector<MonsterKind*> allKinds() const {
        std::vector<MonsterKind*> out;
        for (MonsterKindId id : kAllMonsterKinds) out.push_back(&monsters().kind(id));
        return out;
    }
    int liveMonsters(const std::vector<MonsterKind*>& of) const {
        int n = 0;
        for (const MonsterKind* kind : of) n += static_cast<int>(kind->monsters.size());
        return n;
    }

    // Takes every monster and monster shot out of the battle.
    void clearMonstersAndShots() {
        // The game never drops a shot from its list (a shooter's delayed launch points at it), so
        // the reset stops every action before it lets go of monsters and shots.
        for (MonsterKind* kind : allKinds()) {
            for (auto& monster : kind->monsters) {
                monster->stopAllActions();
                monster->removeFromParent();
            }
            *kind = {};
        }
        for (MonsterShotId id : kMonsterShots) {
            for (auto& shot : monsters().shots(id).shots) {
                shot->stopAllActions();
                shot->removeFromParent();
            }
            monsters().shots(id) = {};
        }
    }

    // One monster of `id` at `at`, past its kind's spawn schedule.
    void spawn(MonsterKindId id, eng::Vec2 at, MoveMode mode) {
        BattleMonsters& m = monsters();
        m.spawnState().gate(id).nextSpawnTime = 0;
        if (id == MonsterKindId::Small)
            m.spawnMonster_sprout(at);
        else if (id == MonsterKindId::SmallBoss)
            m.spawnMonster2(kNever, at);
        else
            m.spawnMonster(id, at, mode);
    }
    // Nothing more spawns, so the counts stay as set.
    void holdSpawns() {
        for (auto& gate : monsters().spawnState().gates) gate.nextSpawnTime = kNever;
    }
    // `count` monster shots, the two kinds in turn, from `shooter` toward points around the pod.
    void launchMonsterShots(eng::Sprite& shooter, int count, eng::Vec2 pod, float near, float far) {
        for (int i = 0; i < count; ++i)
            monsters().spawnMonster_projectile(i % 2 ? MonsterShotId::SmallBoss : MonsterShotId::Ranged,
                                               &shooter, around(pod, near, far));
    }
    // An invisible sprite on the game layer, to stand where a shot comes from or aims at.
    std::shared_ptr<eng::Sprite> addHiddenMarker() {
        auto marker = eng::Sprite::create("warning.png");
        marker->setVisible(false);
        battle_->layers.game->addChild(marker);
        return marker;
    }

    // A point at a random distance in [near, far) from `centre`, in a random direction.
    eng::Vec2 around(eng::Vec2 centre, float near, float far) {
        std::uniform_real_distribution<float> angle(0, 6.2831853f), dist(near, far);
        const float a = angle(rng_), d = dist(rng_);
        return {centre.x + d * std::cos(a), centre.y + d * std::sin(a)};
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

    // The one generator behind every random placement, so a run repeats.
    std::mt19937& rng() { return rng_; }

private:
    static constexpr MonsterShotId kMonsterShots[] = {MonsterShotId::Ranged, MonsterShotId::SmallBoss};

    eng::VirtualClock clock_;
    eng::RecordingAudio audio_;
    std::unique_ptr<eng::KeyValueStore> store_;
    std::unique_ptr<eng::Director> director_;
    HelloWorld* battle_ = nullptr;
    std::mt19937 rng_{2024};
};

}  // namespace bench
