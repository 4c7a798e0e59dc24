// One headless battle frame of a real fight: 300 monsters chasing the pod while 100 player shots
// (bullets, laser beams, rocket and cannon blast markers) hit and kill them, with the gibs, blood,
// drops and removals that follow. The whole frame is timed (actions, the frame loop with the hit
// passes, physics), no rendering. Goal: 99th percentile under 0.5 ms.
//
// Every tenth frame starts (untimed) by putting the 100 shots back over live monsters; the battle is
// repopulated every kEpisodeFrames frames. The anchor run has no shots: the same 300 monsters and their
// physics, without the hit passes' work.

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
constexpr int kIterations = 600;
// A volley every tenth frame: the shots stay in their lists between volleys (bullets spent, beams
// and markers still there), six volleys a second, about a hundred kills a second.
constexpr int kVolleyEvery = 10;
constexpr double kNever = 1e15;
constexpr int kMonsters = 300;
constexpr int kBullets = 60, kBeams = 20, kRocketMarkers = 10, kCannonMarkers = 10;

constexpr MonsterKindId kMix[] = {MonsterKindId::Small, MonsterKindId::Small, MonsterKindId::Medium,
                                  MonsterKindId::Big, MonsterKindId::Ranged};

class Fight {
public:
    Fight() {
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
        battle_->weapons.mgDamage = 2;
        battle_->weapons.laserDamage = 3;
        battle_->weapons.rocketDamage = 4;
        step();
    }

    void step() {
        clock_.advanceFrame();
        director_->stepFrame(1.0f / 60.0f);
    }

    void populate() {
        for (MonsterKind* kind : kinds()) {
            for (auto& monster : kind->monsters) monster->removeFromParent();
            kind->monsters.clear();
        }
        BattleMonsters& m = battle_->battleMonsters;
        const eng::Vec2 pod = battle_->pod.pod->getPosition();
        for (int i = 0; i < kMonsters; ++i) {
            const MonsterKindId id = kMix[i % std::size(kMix)];
            m.spawnState().gate(id).nextSpawnTime = 0;
            const eng::Vec2 at = around(pod, 150, 700);
            if (id == MonsterKindId::Small)
                m.spawnMonster_sprout(at);
            else
                m.spawnMonster(id, at, MoveMode::Chase);
        }
        for (auto& gate : m.spawnState().gates) gate.nextSpawnTime = kNever;
        for (double& t : battle_->rangedMonsters.actionTimes) t = kNever;
        removeWarningArrows();
    }

    // Spent shots go back over live monsters with fresh tags; blast markers move to new spots.
    void reload(bool withShots) {
        ShotLists& s = battle_->shots;
        if (!withShots) return;
        refill(s.mgProjectiles, kBullets, 1.0f);
        refill(s.laserBeams, kBeams, 1.0f);
        refill(s.rocketBlasts, kRocketMarkers, 3.0f);
        refill(s.cannonBlasts, kCannonMarkers, 3.0f);
    }

    int liveShots() const {
        const ShotLists& s = battle_->shots;
        return static_cast<int>(s.mgProjectiles.size() + s.laserBeams.size() + s.rocketBlasts.size() +
                                s.cannonBlasts.size());
    }
    int kills() const {
        int n = 0;
        for (MonsterKind* kind : kinds()) n += kind->killed;
        return n;
    }

private:
    void refill(ShotLists::List& list, int count, float scale) {
        while (static_cast<int>(list.size()) < count) {
            auto shot = eng::Sprite::create("shell.png");
            shot->setScale(scale);
            battle_->layers.game->addChild(shot);
            list.push_back(shot);
        }
        const std::vector<eng::Sprite*> live = liveMonsters();
        for (auto& shot : list) {
            shot->setVisible(true);
            shot->setTag(battle_->weapons.projectileTagCounter++);
            if (!live.empty()) shot->setPosition(live[pick_(rng_) % live.size()]->getPosition());
        }
    }
    std::vector<eng::Sprite*> liveMonsters() const {
        std::vector<eng::Sprite*> live;
        for (MonsterKind* kind : kinds())
            for (const auto& monster : kind->monsters)
                if (monster->isVisible() && kind->hitPoints[static_cast<std::size_t>(monster->getTag())] > 0)
                    live.push_back(monster.get());
        return live;
    }
    std::vector<MonsterKind*> kinds() const {
        return {&battle_->smallMonsters, &battle_->mediumMonsters, &battle_->bigMonsters,
                &battle_->rangedMonsters};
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
    std::mt19937 rng_{2024};
    std::uniform_int_distribution<std::size_t> pick_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void BM_BattleFrameWithHits(benchmark::State& state) {
    const bool withShots = state.range(0) != 0;
    Fight fight;
    std::vector<double> frameMs;
    int frame = 0, shots = 0;
    for (auto _ : state) {
        if (frame++ % kEpisodeFrames == 0) fight.populate();
        if (frame % kVolleyEvery == 1) fight.reload(withShots);
        shots = withShots ? fight.liveShots() : 0;
        const auto start = std::chrono::steady_clock::now();
        fight.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000.0);
    }
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["shots"] = shots;
    state.counters["kills"] = fight.kills();
}
BENCHMARK(BM_BattleFrameWithHits)
    ->ArgName("shots")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
