#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"
#include "game/battle/hits/kill_table.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

class BattleMonsters;
struct BattleProgress;
struct MonsterKind;
struct ZoneParams;

// What a kill reads and writes that others hold.
struct KillStage {
    BattleMonsters* monsters = nullptr;  // the kinds
    BattleProgress* progress = nullptr;  // the wave's kills, the run score, the zone art
    eng::Label* tally = nullptr;         // "MONSTERS n"
    eng::Label* score = nullptr;         // "Score: n"
    eng::Node* gameLayer = nullptr;      // where the popups go
    eng::Vec2 scale{1, 1};               // the screen scale
};

// What a kill causes elsewhere in the battle.
struct KillHooks {
    std::function<void(eng::Vec2 at, float spread)> dropCrystal;                       // dropCrystal2
    std::function<void(eng::Vec2 at, float spread)> dropShipPart;                      // dropShipPart
    std::function<void(const std::string& prefix, eng::Node* from, float size)> gib;   // free_object
    std::function<void(const std::string& effect, eng::Node* at, float size)> effect;  // emit
    std::function<void(const std::string& sound)> sound;
    std::function<void(eng::Node* at)> startRain;       // startCrystalRain
    std::function<void(eng::Node* boss)> completeZone;  // zoneCompleteInstance
};

// Kills: one routine for every cause, run by the cause's recipe, with the score and the ending the
// kill table gives; and the removal sequence that takes a monster out of play.
class BattleKills {
public:
    static constexpr unsigned kDropChance = 10;  // one in ten

    // Scores come from the zone's parameters, fixed for the battle.
    void setUp(const KillStage& stage, KillHooks hooks, const ZoneParams& zone);

    const KillTable& table() const { return table_; }
    MonsterKind& kindOf(MonsterKindId id) const;
    std::string kindNameOf(MonsterKindId id) const;

    // The monster is dead (its hit points are already below 1, but for the special blast's).
    void kill(HitCause cause, eng::Sprite& monster, const HitTarget& target);
    // Takes a monster out of play on the next action step; its per-tag entries stay.
    void removalSequence(MonsterKind& kind, eng::Node* monster) const;

private:
    void countKill();
    void addToRunScore(int amount);
    void showScorePopup(eng::Node& monster, int score, float holdSeconds);
    void throwGibs(const std::string& kindName, eng::Node* monster, bool smallPieces);
    void end(eng::Sprite& monster, const HitTarget& target);

    KillStage stage_;
    KillHooks hooks_;
    KillTable table_;
};
