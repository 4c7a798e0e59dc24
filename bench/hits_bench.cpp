// One headless battle frame of a real fight: 300 monsters chasing the pod while 100 player shots
// (bullets, laser beams, rocket and cannon blast markers) hit and kill them, with the gibs, blood,
// drops and removals that follow. The whole frame is timed (actions, the frame loop with the hit
// passes, physics), no rendering. Goal: 99th percentile under 2 ms.
//
// Every tenth frame starts (untimed) by putting the 100 shots back over live monsters; the battle is
// repopulated every kEpisodeFrames frames, and the frame after a repopulation is not timed (the 300
// new bodies' first pairing is the spawn's cost, not the kills'). The special gauge is held empty:
// the first volley would fill it, and the special laser it switches on runs the battle at a quarter
// speed, so gibs and blood would outlive four times as many frames as in the fight timed here. The
// anchor run has no shots: the same 300 monsters and their physics, without the hit passes' work.
//
// The counters show what the frames held: the kills of the busiest frame and of the mean volley
// frame, the gib bodies (and how many of them sleep) and particle systems still in the battle at
// the end; and the median frame of three sorts: the first volley of an episode (the fresh crowd
// lands on the last one's debris the frame before and shoves it about), the other volleys, and
// the frames between volleys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "bench/battle_harness.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/physics/physics_body.h"
#include "game/battle/special/special_laser_state.h"

namespace {

using bench::kNever;

constexpr int kEpisodeFrames = 60;
constexpr int kIterations = 600;
// A volley every tenth frame: the shots stay in their lists between volleys (bullets spent, beams
// and markers still there), six volleys a second, about a hundred kills a second.
constexpr int kVolleyEvery = 10;
constexpr int kMonsters = 300;
constexpr int kBullets = 60, kBeams = 20, kRocketMarkers = 10, kCannonMarkers = 10;

constexpr MonsterKindId kMix[] = {MonsterKindId::Small, MonsterKindId::Small, MonsterKindId::Medium,
                                  MonsterKindId::Big, MonsterKindId::Ranged};

class Fight {
public:
    Fight() {
        HelloWorld& battle = harness_.battle();
        battle.setVulnerable(false);
        battle.drops.nextCrateTime = kNever;
        battle.weapons.mgDamage = 2;
        battle.weapons.laserDamage = 3;
        battle.weapons.rocketDamage = 4;
        step();
    }

    void step() { harness_.step(); }

    // Far below full, so no volley fills it.
    void holdGaugeEmpty() { harness_.battle().special.charge = std::numeric_limits<int>::min() / 2; }
    bool slowMotion() const { return eng::Director::current()->getTimeScale() != 1.0f; }

    void populate() {
        for (MonsterKind* kind : kinds()) {
            for (auto& monster : kind->monsters) monster->removeFromParent();
            kind->monsters.clear();
        }
        const eng::Vec2 pod = harness_.battle().pod.pod->getPosition();
        for (int i = 0; i < kMonsters; ++i)
            harness_.spawn(kMix[i % std::size(kMix)], harness_.around(pod, 150, 700), MoveMode::Chase);
        harness_.holdSpawns();
        for (double& t : harness_.battle().rangedMonsters.actionTimes) t = kNever;
        harness_.removeWarningArrows();
    }

    // Spent shots go back over live monsters with fresh tags; blast markers move to new spots.
    void reload(bool withShots) {
        ShotLists& s = harness_.battle().shots;
        if (!withShots) return;
        refill(s.mgProjectiles, kBullets, 1.0f);
        refill(s.laserBeams, kBeams, 1.0f);
        refill(s.rocketBlasts, kRocketMarkers, 3.0f);
        refill(s.cannonBlasts, kCannonMarkers, 3.0f);
    }

    int liveShots() const {
        const ShotLists& s = harness_.battle().shots;
        return static_cast<int>(s.mgProjectiles.size() + s.laserBeams.size() + s.rocketBlasts.size() +
                                s.cannonBlasts.size());
    }
    int kills() const {
        int n = 0;
        for (MonsterKind* kind : kinds()) n += kind->killed;
        return n;
    }
    int gibBodies() const {
        int n = 0;
        for (const auto& child : harness_.battle().layers.game->getChildren()) {
            const eng::PhysicsBody* body = child->getPhysicsBody();
            n += body && body->isInWorld() && body->getCollisionBitmask() == type_code::kGib;
        }
        return n;
    }
    int sleepingGibBodies() const {
        int n = 0;
        for (const auto& child : harness_.battle().layers.game->getChildren()) {
            const eng::PhysicsBody* body = child->getPhysicsBody();
            n += body && body->isInWorld() && body->getCollisionBitmask() == type_code::kGib &&
                 body->isSleeping();
        }
        return n;
    }
    int particleSystems() const {
        int n = 0;
        for (const auto& child : harness_.battle().layers.game->getChildren())
            n += dynamic_cast<const eng::ParticleSystem*>(child.get()) != nullptr;
        return n;
    }

private:
    void refill(ShotLists::List& list, int count, float scale) {
        HelloWorld& battle = harness_.battle();
        while (static_cast<int>(list.size()) < count) {
            auto shot = eng::Sprite::create("shell.png");
            shot->setScale(scale);
            battle.layers.game->addChild(shot);
            list.push_back(shot);
        }
        const std::vector<eng::Sprite*> live = liveMonsters();
        for (auto& shot : list) {
            shot->setVisible(true);
            shot->setTag(battle.weapons.projectileTagCounter++);
            if (!live.empty()) shot->setPosition(live[pick_(harness_.rng()) % live.size()]->getPosition());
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
    // The kinds of the mix: the monsters this fight spawns, hits and counts.
    std::vector<MonsterKind*> kinds() const {
        return harness_.kinds(
            {MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::Big, MonsterKindId::Ranged});
    }

    bench::HeadlessBattle harness_;
    std::uniform_int_distribution<std::size_t> pick_;
};

void BM_BattleFrameWithHits(benchmark::State& state) {
    const bool withShots = state.range(0) != 0;
    Fight fight;
    bench::FrameTimes frames;
    // The frames that start with a volley (its kills), the first of an episode apart (it also
    // carries the shove of the fresh crowd into the debris of the last one), and the others.
    std::vector<double> volleyMs, firstVolleyMs, betweenMs;
    int frame = 0, shots = 0, mostKills = 0, volleyKills = 0, volleys = 0, slowFrames = 0;
    for (auto _ : state) {
        fight.holdGaugeEmpty();
        if (frame++ % kEpisodeFrames == 0) {
            fight.populate();
            fight.step();
        }
        const bool volley = frame % kVolleyEvery == 1;
        if (volley) fight.reload(withShots);
        shots = withShots ? fight.liveShots() : 0;
        const int before = fight.kills();
        state.SetIterationTime(frames.time([&] { fight.step(); }));
        const int kills = fight.kills() - before;
        const double took = frames.ms.back();
        if (!volley) {
            betweenMs.push_back(took);
        } else if (frame % kEpisodeFrames == 1) {
            firstVolleyMs.push_back(took);
        } else {
            volleyMs.push_back(took);
        }
        mostKills = std::max(mostKills, kills);
        if (volley) {
            volleyKills += kills;
            ++volleys;
        }
        slowFrames += fight.slowMotion();
    }
    frames.report(state);
    const auto median = [](const std::vector<double>& v) {
        return v.empty() ? 0 : bench::percentile(v, 0.5);
    };
    state.counters["first_volley_median_ms"] = median(firstVolleyMs);
    state.counters["volley_median_ms"] = median(volleyMs);
    state.counters["between_median_ms"] = median(betweenMs);
    state.counters["shots"] = shots;
    state.counters["kills"] = fight.kills();
    state.counters["kills_max"] = mostKills;
    state.counters["kills_volley"] = volleys ? static_cast<double>(volleyKills) / volleys : 0;
    state.counters["slow_frames"] = slowFrames;
    state.counters["gibs_end"] = fight.gibBodies();
    state.counters["gibs_asleep_end"] = fight.sleepingGibBodies();
    state.counters["effects_end"] = fight.particleSystems();
}
BENCHMARK(BM_BattleFrameWithHits)
    ->ArgName("shots")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
