// Player shots against monsters: each shot finds at most one monster of a kind a frame, and a
// monster remembers the last shot that counted against it, so one shot hurts it once. The
// special laser has no such memory and hurts on every frame it overlaps.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hits/hit_box_cache.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/weapon_state.h"

namespace {

// Applied on each frame of overlap: a monster with 10 hit points is dead on the fifth.
constexpr float kSpecialLaserDamage = 2;

// The first monster of the kind, in list order, that is visible, alive and under the shot.
// With `lastHitBy`, a monster this shot has already counted against is passed over.
eng::Sprite* findHitMonster(MonsterKind& kind, HitBoxCache& boxes, const eng::Rect& shotBox,
                            const int* shotTag) {
    // The slot is the place in the list and only picks the remembered box; hit points and shot
    // memory go by tag. When the list shifts, the cache notices the different node values and
    // makes the box again.
    for (std::size_t slot = 0; slot < kind.monsters.size(); ++slot) {
        const auto& monster = kind.monsters[slot];
        const int tag = monster->getTag();
        // Guards the reads by tag below. Only hitPoints is measured, so lastHitBy has to be at
        // least as long.
        if (tag < 0 || static_cast<std::size_t>(tag) >= kind.hitPoints.size()) continue;
        const auto i = static_cast<std::size_t>(tag);
        // These cheap tests come before the box, which may have to be made anew.
        if (!monster->isVisible() || kind.hitPoints[i] <= 0) continue;
        if (!boxes.hitBoxOf(*monster, slot).intersectsRect(shotBox)) continue;
        // A null shotTag switches the memory off, as the special laser needs to hurt on every
        // frame.
        if (shotTag) {
            // The search goes on past a monster already hit, so a beam lying over three of a kind
            // reaches them one by one on successive frames. Only the tag is compared: two shots
            // with the same tag would count as one.
            if (kind.lastHitBy[i] == *shotTag) continue;
            // Noted here, before any damage is done, so a caller that passes a tag must treat each
            // monster returned as hit.
            kind.lastHitBy[i] = *shotTag;
        }
        // The kind's list keeps ownership; the pointer is meant for this one hit.
        return monster.get();
    }
    return nullptr;
}

}  // namespace

// Has to run before any hit pass: the passes use the stage pointers unchecked, and the kill table
// gets its rows from the zone here.
void BattleHits::setUp(const HitStage& stage, HitHooks hooks, const KillStage& killStage, KillHooks killHooks,
                       const ZoneParams& zone) {
    stage_ = stage;
    hooks_ = std::move(hooks);
    kills_.setUp(killStage, std::move(killHooks), zone);
}

// Damage is read when the shot lands, not when it was fired, so a change of weapon also changes
// shots already in flight. The special blast gives 0 because its kill recipe zeroes the hit points
// itself.
float BattleHits::damageOf(HitCause cause) const {
    const WeaponState& w = *stage_.weapons;
    switch (cause) {
        case HitCause::Bullet:
            return static_cast<float>(w.mgDamage);
        case HitCause::Beam:
        case HitCause::ChainBeam:
            return static_cast<float>(w.laserDamage);
        case HitCause::Rocket:
            return static_cast<float>(w.rocketDamage);
        case HitCause::SpecialLaser:
            return kSpecialLaserDamage;
        // A blast does what the weapon table gives the variant that left it: the rocket's, or the
        // machine gun's CANNON.
        case HitCause::RocketBlast:
            return static_cast<float>(w.tableDamageOf(weapon_table::kRocket));
        case HitCause::CannonBlast:
            return static_cast<float>(w.tableDamageOf(weapon_table::kMachineGun));
        case HitCause::SpecialBlast:
            break;
    }
    return 0;
}

// A rocket feeds the gauge by its damage, so one that does 5 adds 5; the other causes that feed it
// add 1 a hit.
int BattleHits::gaugeGainOf(HitCause cause) const {
    switch (cause) {
        case HitCause::Rocket:
            return stage_.weapons->rocketDamage;
        // The special laser does not feed the gauge it drains, nor the blast that kills outright.
        case HitCause::SpecialLaser:
        case HitCause::SpecialBlast:
            return 0;
        case HitCause::Bullet:
        case HitCause::Beam:
        case HitCause::ChainBeam:
        case HitCause::RocketBlast:
        case HitCause::CannonBlast:
            break;
    }
    return 1;
}

// Keeps the order of kHitPassOrder and drops kinds the cause has no table row for: a bullet gets
// six targets, a chain beam five with no miner, a rocket none. The carrier is not in that order,
// so it never appears here.
std::vector<HitTarget> BattleHits::targets(HitCause cause) const {
    std::vector<HitTarget> all;
    for (MonsterKindId kind : kHitPassOrder)
        if (const auto target = table().target(cause, kind)) all.push_back(*target);
    return all;
}

void BattleHits::feedGauge(HitCause cause) {
    stage_.special->charge += gaugeGainOf(cause);
    hooks_.gaugeChanged();
}

void BattleHits::mgCollision(eng::Sprite& shot, const HitTarget& target) {
    const int shotTag = shot.getTag();
    // Each kind has its own box cache, since slots are places in that kind's list.
    if (eng::Sprite* monster = findHitMonster(kills_.kindOf(target.kind), hitBoxes_[kindIndex(target.kind)],
                                              shot.getBoundingBox(), &shotTag))
        mgCollides(monster->getTag(), *monster, shot, target);
}

void BattleHits::laserCollision(eng::Sprite& beam, const HitTarget& target) {
    const int shotTag = beam.getTag();
    if (eng::Sprite* monster = findHitMonster(kills_.kindOf(target.kind), hitBoxes_[kindIndex(target.kind)],
                                              beam.getBoundingBox(), &shotTag))
        laserCollides(monster->getTag(), *monster, target);
}

void BattleHits::rocketCollision(eng::Sprite& rocket, const HitTarget& target) {
    const int shotTag = rocket.getTag();
    if (eng::Sprite* monster = findHitMonster(kills_.kindOf(target.kind), hitBoxes_[kindIndex(target.kind)],
                                              rocket.getBoundingBox(), &shotTag))
        rocketCollides(monster->getTag(), *monster, rocket, target);
}

void BattleHits::specialLaserCollision(eng::Sprite& laser, const HitTarget& target) {
    if (eng::Sprite* monster = findHitMonster(kills_.kindOf(target.kind), hitBoxes_[kindIndex(target.kind)],
                                              laser.getBoundingBox(), nullptr))
        specialLaserCollides(monster->getTag(), *monster, target);
}

// The tag is the monster's and indexes its hit points; the shot's own tag has done its work in
// findHitMonster.
void BattleHits::mgCollides(int tag, eng::Sprite& monster, eng::Sprite& shot, const HitTarget& target) {
    hooks_.sound("alienhit.wav");
    hooks_.sound("laserhit.wav");
    // Hiding spends the bullet from the next frame on. In this frame runShotHits still tries it on
    // the remaining kinds, so it can hurt one monster of each.
    shot.setVisible(false);
    hooks_.effect("effect_monster_hit_MG.plist", &shot, 0.05f);
    feedGauge(HitCause::Bullet);
    damageMonster(tag, monster, target, HitCause::Bullet);
}

// Chain beams come through here too and count as Beam, which has the same damage, gauge gain and
// kill recipe; only their target list differs.
void BattleHits::laserCollides(int tag, eng::Sprite& monster, const HitTarget& target) {
    hooks_.sound("alienhit.wav");
    hooks_.effect("effect_monster_hit_LASER.plist", &monster, 0.1f);
    hooks_.sound("laserhit.wav");
    // The beam stays: it may go on to hit other monsters.
    feedGauge(HitCause::Beam);
    damageMonster(tag, monster, target, HitCause::Beam);
}

void BattleHits::rocketCollides(int tag, eng::Sprite& monster, eng::Sprite& rocket, const HitTarget& target) {
    hooks_.sound("alienhit.wav");
    hooks_.explosion("rocketexplode.wav", &rocket, "effect_monster_hit_ROCKET.plist",
                     stage_.weapons->rocketEffectScale);
    // Fed with the rocket's damage, unlike the single point of bullets and beams.
    feedGauge(HitCause::Rocket);
    damageMonster(tag, monster, target, HitCause::Rocket);
}

void BattleHits::specialLaserCollides(int tag, eng::Sprite& monster, const HitTarget& target) {
    hooks_.sound("alienhit.wav");
    hooks_.effect("effect_monster_hit_LASER.plist", &monster, 0.1f);
    hooks_.sound("laserhit.wav");
    // The special laser does not feed the gauge it drains.
    damageMonster(tag, monster, target, HitCause::SpecialLaser);
}

// The tag has to be a valid index into the kind's hit points; findHitMonster has checked that for
// the collision methods above.
void BattleHits::damageMonster(int tag, eng::Sprite& monster, const HitTarget& target, HitCause cause) {
    MonsterKind& kind = kills_.kindOf(target.kind);
    float& hitPoints = kind.hitPoints[static_cast<std::size_t>(tag)];
    if (hitPoints > 0) {
        // Started before the kill test, so on a killing hit the recipe's StopActions step ends the
        // flash.
        monster.runAction(eng::Sequence::create(
            {eng::TintTo::create(0, eng::colors::red), eng::TintTo::create(0.5f, eng::colors::white)}));
        hitPoints -= damageOf(cause);
    }
    // Dead means below 1, not below 0: with 3 hit points and damage 2, the first hit leaves 1 and
    // the monster lives, the second leaves -1 and kills it.
    if (hitPoints < 1) kills_.kill(cause, monster, target);
}

void BattleHits::runSpecialLaserHits() {
    // Guarded until the beam is built with the rest of the special laser.
    eng::Sprite* beam = stage_.special->beam.get();
    if (!beam) return;
    // One monster at most for each kind on a frame, the first in list order under the beam.
    for (const HitTarget& target : targets(HitCause::SpecialLaser)) specialLaserCollision(*beam, target);
}

// Rockets have no loop here, because the table lets their own hit reach the carrier only;
// runCarrierHits tests them.
void BattleHits::runShotHits() {
    const ShotLists& shots = *stage_.shots;
    const std::vector<HitTarget> bullets = targets(HitCause::Bullet);
    // The size is read again on every turn and the shared pointer is copied, so a shot stays alive
    // through its hits even if a hook changes the list.
    for (std::size_t i = 0; i < shots.mgProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> shot = shots.mgProjectiles[i];
        // Tested against every kind even once its first hit has hidden it.
        if (!shot->isVisible()) continue;
        for (const HitTarget& target : bullets) mgCollision(*shot, target);
    }
    const std::vector<HitTarget> beams = targets(HitCause::Beam);
    for (std::size_t i = 0; i < shots.laserBeams.size(); ++i) {
        const std::shared_ptr<eng::Sprite> beam = shots.laserBeams[i];
        for (const HitTarget& target : beams) laserCollision(*beam, target);
    }
    // A separate target list, since chain beams pass miners by.
    const std::vector<HitTarget> chained = targets(HitCause::ChainBeam);
    for (std::size_t i = 0; i < shots.chainBeams.size(); ++i) {
        const std::shared_ptr<eng::Sprite> beam = shots.chainBeams[i];
        for (const HitTarget& target : chained) laserCollision(*beam, target);
    }
}

// The carrier's own pass, needed because targets() leaves it out. Bullets already hidden by an
// earlier hit are skipped.
void BattleHits::runCarrierHits() {
    const ShotLists& shots = *stage_.shots;
    const auto carrier = [this](HitCause cause) {
        // Dereferenced unchecked, so it may only be asked for causes with a carrier row: Bullet,
        // Beam, Rocket and SpecialLaser. A chain beam has none, which is why those are not tested
        // here.
        return *table().target(cause, MonsterKindId::CarrierBoss);
    };
    for (std::size_t i = 0; i < shots.mgProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> shot = shots.mgProjectiles[i];
        if (shot->isVisible()) mgCollision(*shot, carrier(HitCause::Bullet));
    }
    for (std::size_t i = 0; i < shots.laserBeams.size(); ++i)
        laserCollision(*shots.laserBeams[i], carrier(HitCause::Beam));
    for (std::size_t i = 0; i < shots.rocketProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> rocket = shots.rocketProjectiles[i];
        if (rocket->isVisible()) rocketCollision(*rocket, carrier(HitCause::Rocket));
    }
    eng::Sprite* beam = stage_.special->beam.get();
    // The beam pointer can be null, so that is tested before its visibility.
    if (beam && beam->isVisible()) specialLaserCollision(*beam, carrier(HitCause::SpecialLaser));
}
