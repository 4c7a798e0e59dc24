#include "game/battle/hits/kill_table.h"

#include "game/battle/zone_params.h"

namespace {

using S = KillStep;

// A shot's kill: counted first, then the drops, the popup and the gibs, the ending, the score.
constexpr KillStep kShotSteps[] = {S::CountKind, S::CountTowardWave, S::DrawCrystal, S::DrawShipPart,
                                   S::Popup,     S::StopActions,     S::MeatSound,   S::Gibs,
                                   S::Blood,     S::Ending,          S::AddScore};
// A rocket's own hit draws no drops: the blast it leaves has its own chance.
constexpr KillStep kRocketSteps[] = {S::CountKind,   S::CountTowardWave, S::Popup,
                                     S::StopActions, S::MeatSound,       S::Gibs,
                                     S::Blood,       S::Ending,          S::AddScore};
// A rocket blast draws a crystal only and counts the kill toward the wave last.
constexpr KillStep kRocketBlastSteps[] = {
    S::CountKind, S::DrawCrystal, S::Popup,  S::ExplosionSound,  S::MeatSound, S::Gibs,
    S::Blood,     S::StopActions, S::Ending, S::CountTowardWave, S::AddScore};
// A cannon blast leaves the dead monster in its list, hidden and bodiless: no removal.
constexpr KillStep kCannonBlastSteps[] = {
    S::CountKind,   S::DrawCrystal,     S::DrawShipPart, S::Popup, S::ExplosionSound,
    S::StopActions, S::HideNextStep,    S::MeatSound,    S::Gibs,  S::Blood,
    S::DropBody,    S::CountTowardWave, S::AddScore};
// The special blast kills outright and does not count toward the wave.
constexpr KillStep kSpecialBlastSteps[] = {S::CountKind,   S::DrawCrystal, S::DrawShipPart, S::ZeroHitPoints,
                                           S::Popup,       S::MeatSound,   S::Gibs,         S::Blood,
                                           S::StopActions, S::Ending,      S::AddScore};

constexpr KillRecipe kShot{.steps = kShotSteps};
constexpr KillRecipe kRocket{.steps = kRocketSteps};
constexpr KillRecipe kRocketBlast{.steps = kRocketBlastSteps};
constexpr KillRecipe kCannonBlast{.steps = kCannonBlastSteps, .survivorBloodFirst = true};
constexpr KillRecipe kSpecialBlast{
    .steps = kSpecialBlastSteps, .smallGibs = true, .bloodScale = 0.25f, .popupHoldSeconds = 1.5f};

constexpr HitTarget removed(MonsterKindId kind, int score) { return {kind, MonsterEnding::Remove, score}; }

}  // namespace

const KillRecipe& killRecipe(HitCause cause) {
    switch (cause) {
        case HitCause::Rocket:
            return kRocket;
        case HitCause::RocketBlast:
            return kRocketBlast;
        case HitCause::CannonBlast:
            return kCannonBlast;
        case HitCause::SpecialBlast:
            return kSpecialBlast;
        case HitCause::Bullet:
        case HitCause::Beam:
        case HitCause::ChainBeam:
        case HitCause::SpecialLaser:
            break;
    }
    return kShot;
}

KillTable::KillTable(const ZoneParams& zone) {
    using K = MonsterKindId;
    auto put = [this](HitCause cause, HitTarget target) {
        rows_[static_cast<std::size_t>(cause)][kindIndex(target.kind)] = target;
    };
    for (HitCause shot : {HitCause::Bullet, HitCause::Beam, HitCause::ChainBeam, HitCause::SpecialLaser}) {
        put(shot, removed(K::Small, zone.smallKillScore));
        put(shot, removed(K::Medium, zone.killScore));
        put(shot, removed(K::Big, zone.killScore));
        put(shot, removed(K::Ranged, zone.killScore));
        put(shot, removed(K::SmallBoss, 1));
    }
    // A chain beam passes miners and the carrier by; a rocket hits the carrier only, everything
    // else takes its blast.
    for (HitCause shot : {HitCause::Bullet, HitCause::Beam, HitCause::SpecialLaser})
        put(shot, {K::CrystalMiner, MonsterEnding::StartRain, 1});
    for (HitCause shot : {HitCause::Bullet, HitCause::Beam, HitCause::Rocket, HitCause::SpecialLaser})
        put(shot, {K::CarrierBoss, MonsterEnding::CompleteZone, zone.killScore});
    // A miner burnt by the special laser leaves no crystal rain.
    put(HitCause::SpecialLaser, removed(K::CrystalMiner, 1));

    for (HitCause blast : {HitCause::RocketBlast, HitCause::CannonBlast}) {
        put(blast, removed(K::Small, 1));
        put(blast, removed(K::Medium, 3));
        put(blast, removed(K::Big, 5));
        put(blast, removed(K::Ranged, 3));
        put(blast, removed(K::SmallBoss, 3));
    }
    put(HitCause::RocketBlast, {K::CrystalMiner, MonsterEnding::StartRain, 1});

    put(HitCause::SpecialBlast, removed(K::Small, 1));
    put(HitCause::SpecialBlast, removed(K::Medium, 5));
    put(HitCause::SpecialBlast, removed(K::Big, 5));
    put(HitCause::SpecialBlast, removed(K::Ranged, 3));
    put(HitCause::SpecialBlast, removed(K::SmallBoss, 3));
}
