#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "game/battle/hits/hit_target.h"
#include "game/battle/monsters/monster_roster.h"

struct ZoneParams;

// What hurt a monster: the pod's shots, the special laser, and the three kinds of area.
enum class HitCause : int {
    Bullet,        // a machine-gun or cannon bullet
    Beam,          // a laser beam
    ChainBeam,     // a PRISM blast's chain beam
    Rocket,        // a rocket's own hit, besides the blast it leaves
    SpecialLaser,  // the beam of the full gauge
    RocketBlast,
    CannonBlast,
    SpecialBlast,  // the bomb's and the revive's: everything in reach dies
};
inline constexpr std::size_t kHitCauseCount = 8;

// The kinds in the order every pass over them visits (the carrier boss has its own pass).
inline constexpr std::array<MonsterKindId, 6> kHitPassOrder{
    MonsterKindId::Small,  MonsterKindId::Medium,    MonsterKindId::Big,
    MonsterKindId::Ranged, MonsterKindId::SmallBoss, MonsterKindId::CrystalMiner};

// One step of a kill. A recipe lists them in the order they run: the order decides the order of
// the random draws (drops, gibs) and of the nodes the kill adds, so each cause keeps its own.
enum class KillStep {
    CountKind,        // the kind's killed count
    CountTowardWave,  // the kill tally: the wave's kills and the "MONSTERS" label
    DrawCrystal,      // one chance in ten of a kill crystal
    DrawShipPart,     // one chance in ten of a ship part
    ZeroHitPoints,    // dead whatever it had left
    Popup,            // the "+score" label (held a while when the recipe says so)
    ExplosionSound,   // "rocketexplode.wav"
    MeatSound,        // "meat.wav"
    Gibs,             // the pieces, sized by the recipe
    Blood,            // the kind's blood burst, at the recipe's scale
    StopActions,
    HideNextStep,  // hidden off screen on the next action step, left in its list
    DropBody,      // its body switched off and taken out of the world
    Ending,        // the kind's ending: removal, crystal rain then removal, or zone completion
    AddScore,      // the run score and its label
};

// What differs between the kills of the causes.
struct KillRecipe {
    std::span<const KillStep> steps;
    bool smallGibs = false;  // four smaller pieces instead of five
    float bloodScale = 0.3f;
    float popupHoldSeconds = 0;       // 0: the popup goes once it has risen
    bool survivorBloodFirst = false;  // a survivor of the blast: blood burst before the red flash
};

// How a kill by the cause goes; the same for every kind.
const KillRecipe& killRecipe(HitCause cause);

// For each cause and kind: whether the cause reaches the kind at all, what a kill scores and how it
// ends. Shots score by the zone; the areas have scores of their own.
class KillTable {
public:
    KillTable() = default;
    explicit KillTable(const ZoneParams& zone);

    std::optional<HitTarget> target(HitCause cause, MonsterKindId kind) const {
        return rows_[static_cast<std::size_t>(cause)][kindIndex(kind)];
    }

private:
    using Row = std::array<std::optional<HitTarget>, kMonsterKindCount>;
    std::array<Row, kHitCauseCount> rows_{};
};
