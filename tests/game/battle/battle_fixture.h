#pragma once

// A battle running in-process, with helpers to reach its nodes in screen space.

#include <map>
#include <string>

#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/drops/drop_state.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/hit_target.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/battle/weapons/weapon_switch_panel.h"
#include "support/game_fixture.h"

class BattleFixture : public GameFixture {
protected:
    // Opens a battle as the first scene and runs the frame that makes it enter.
    void openBattle() {
        director->runWithScene(HelloWorld::createScene());
        runFrames(1);
        battle = running<HelloWorld>();
        ASSERT_NE(battle, nullptr);
    }

    eng::Sprite& pod() const { return *battle->pod.pod; }
    eng::Vec2 podVelocity() const { return pod().getPhysicsBody()->getVelocity(); }
    eng::Vec2 podOnScreen() const { return battle->layers.game->convertToWorldSpace(pod().getPosition()); }

    // A tap at an offset from the pod as the screen shows it, delivered by the next frame.
    void tapNearPod(eng::Vec2 offset) {
        const eng::Vec2 p = podOnScreen() + offset;
        tap(p.x, p.y);
        runFrames(1);
    }
    // The first tap, far from the lower-left tap marker: starts the battle at the base speed.
    void startByTap() {
        tap(700, 500);
        runFrames(1);
    }

    // The weapon never comes off its cool-down: no shots, kills, gibs or drops from firing, for
    // tests of other passes.
    void holdFire() { battle->weapons.nextFireTime = 1e15; }
    // An empty field from now on: no spawns, no crates, and the monsters already out taken out of
    // play, so that nothing but the test's own doings kills, scores or reaches the pod.
    void emptyField() {
        for (MonsterSpawnGate& gate : battle->battleMonsters.spawnState().gates) gate.nextSpawnTime = 1e15;
        battle->drops.nextCrateTime = 1e15;
        for (MonsterKind* kind :
             {&battle->smallMonsters, &battle->mediumMonsters, &battle->bigMonsters, &battle->rangedMonsters,
              &battle->crystalMiners, &battle->carrierBosses, &battle->smallBosses}) {
            for (const auto& monster : kind->monsters) {
                monster->setVisible(false);
                kind->hitPoints[static_cast<size_t>(monster->getTag())] = 0;
            }
        }
    }

    HelloWorld* battle = nullptr;
};

// Collects a screen's state the way a snapshot sees it: scalars by dotted path.
class StateRecorder : public eng::StateVisitor {
public:
    void field(const char* n, int& v, bool) override { values[path(n)] = v; }
    void field(const char* n, float& v, bool) override { values[path(n)] = v; }
    void field(const char* n, double& v, bool) override { values[path(n)] = v; }
    void field(const char* n, bool& v, bool) override { values[path(n)] = v ? 1 : 0; }
    void value(const char* n, int v) override { values[path(n)] = v; }
    void value(const char* n, double v) override { values[path(n)] = v; }
    void value(const char* n, bool v) override { values[path(n)] = v ? 1 : 0; }
    void value(const char* n, const std::string&) override { values[path(n)] = 0; }
    void beginGroup(const char* n) override { prefix_ += std::string(n) + "."; }
    void endGroup() override {
        prefix_.pop_back();
        prefix_.erase(prefix_.rfind('.') == std::string::npos ? 0 : prefix_.rfind('.') + 1);
    }

    std::map<std::string, double> values;

private:
    std::string path(const char* n) const { return prefix_ + n; }
    std::string prefix_;
};
