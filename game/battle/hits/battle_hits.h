#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/hits/battle_kills.h"
#include "game/battle/hits/hit_box_cache.h"
#include "game/battle/hits/kill_table.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct ShotLists;
struct SpecialLaserState;
struct WeaponState;

// What the hit passes read and write that others hold.
struct HitStage {
    BattleMonsters* monsters = nullptr;           // the kinds
    const ShotLists* shots = nullptr;             // the pod's shots and blast markers
    const WeaponState* weapons = nullptr;         // the damages
    SpecialLaserState* special = nullptr;         // the gauge's charge, the special beam
    const eng::Node* specialBlastArea = nullptr;  // its box is the special blast's reach
};

// What a hit causes elsewhere in the battle (a kill's own effects are the kill hooks').
struct HitHooks {
    std::function<void()> gaugeChanged;                                                // gauge_update
    std::function<void(const std::string& effect, eng::Node* at, float size)> effect;  // emit
    std::function<void(const std::string& sound)> sound;
    // soundAndEffects: the sound, the burst at the node, the node hidden.
    std::function<void(const std::string& sound, eng::Node* at, const std::string& effect, float size)>
        explosion;
};

// Hits and blasts on monsters: the finders (one shot or marker against one kind), the handlers
// (one hit on one monster), the passes the frame loop runs over the shot and marker lists, and the
// special blast's sweep. Damage and gauge gain come by cause; what a kill does, from `kills()`.
class BattleHits {
public:
    void setUp(const HitStage& stage, HitHooks hooks, const KillStage& killStage, KillHooks killHooks,
               const ZoneParams& zone);

    BattleKills& kills() { return kills_; }
    const BattleKills& kills() const { return kills_; }
    const KillTable& table() const { return kills_.table(); }
    // Hit points one hit of the cause takes off (the special blast kills outright instead).
    float damageOf(HitCause cause) const;
    // What one hit of the cause adds to the special gauge's charge.
    int gaugeGainOf(HitCause cause) const;

    // --- finders: at most one monster of the kind is hit a call ---
    void mgCollision(eng::Sprite& shot, const HitTarget& target);
    void laserCollision(eng::Sprite& beam, const HitTarget& target);
    void rocketCollision(eng::Sprite& rocket, const HitTarget& target);
    void specialLaserCollision(eng::Sprite& laser, const HitTarget& target);
    // --- handlers: one hit on the monster with the tag ---
    void mgCollides(int tag, eng::Sprite& monster, eng::Sprite& shot, const HitTarget& target);
    void laserCollides(int tag, eng::Sprite& monster, const HitTarget& target);
    void rocketCollides(int tag, eng::Sprite& monster, eng::Sprite& rocket, const HitTarget& target);
    void specialLaserCollides(int tag, eng::Sprite& monster, const HitTarget& target);

    // --- blasts: one marker against one kind ---
    void rocketBlast(eng::Sprite& marker, const HitTarget& target);  // AoeAfterEffect
    void cannonBlast(eng::Sprite& marker, const HitTarget& target);  // cannonAOE
    // The special blast against every monster of a kind in its reach.
    void specialBlast(MonsterKindId kind, int killScore);  // specialAfterEffect

    // --- the passes of the frame loop ---
    void runSpecialLaserHits();
    void runShotHits();
    void runCarrierHits();  // checkIfBossCollidesPlayerProjectile
    void runRocketBlasts();
    void runCannonBlasts();
    void runSpecialBlast();  // specialAoeUpdate

private:
    // The kinds the cause reaches, in pass order, with their scores and endings.
    std::vector<HitTarget> targets(HitCause cause) const;
    void feedGauge(HitCause cause);
    // The red flash and the damage of a hit, then the kill if it was lethal.
    void damageMonster(int tag, eng::Sprite& monster, const HitTarget& target, HitCause cause);
    void blast(HitCause cause, eng::Sprite& marker, const HitTarget& target);

    HitStage stage_;
    HitHooks hooks_;
    BattleKills kills_;
    std::array<HitBoxCache, kMonsterKindCount> hitBoxes_;  // by kind, for the shots' and blasts' tests
};
