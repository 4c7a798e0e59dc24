// Player shots against monsters: each shot finds at most one monster of a kind a frame, and a
// monster remembers the last shot that counted against it, so one shot hurts it once. The
// special laser has no such memory and hurts on every frame it overlaps.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

namespace {

constexpr float kSpecialLaserDamage = 2;

// The first monster of the kind, in list order, that is visible, alive and under the shot.
// With `lastHitBy`, a monster this shot has already counted against is passed over.
eng::Sprite* findHitMonster(MonsterKind& kind, const eng::Rect& shotBox, const int* shotTag) {
    for (const auto& monster : kind.monsters) {
        const int tag = monster->getTag();
        if (tag < 0 || static_cast<std::size_t>(tag) >= kind.hitPoints.size()) continue;
        const auto i = static_cast<std::size_t>(tag);
        if (!monster->isVisible() || kind.hitPoints[i] <= 0) continue;
        if (!hitBox(*monster).intersectsRect(shotBox)) continue;
        if (shotTag) {
            if (kind.lastHitBy[i] == *shotTag) continue;
            kind.lastHitBy[i] = *shotTag;
        }
        return monster.get();
    }
    return nullptr;
}

}  // namespace

void HelloWorld::mgCollision(eng::Sprite& shot, const HitTarget& target) {
    const int shotTag = shot.getTag();
    if (eng::Sprite* monster = findHitMonster(kindOf(target.kind), shot.getBoundingBox(), &shotTag))
        mgCollides(monster->getTag(), *monster, shot, target);
}

void HelloWorld::laserCollision(eng::Sprite& beam, const HitTarget& target) {
    const int shotTag = beam.getTag();
    if (eng::Sprite* monster = findHitMonster(kindOf(target.kind), beam.getBoundingBox(), &shotTag))
        laserCollides(monster->getTag(), *monster, beam, target);
}

void HelloWorld::rocketCollision(eng::Sprite& rocket, const HitTarget& target) {
    const int shotTag = rocket.getTag();
    if (eng::Sprite* monster = findHitMonster(kindOf(target.kind), rocket.getBoundingBox(), &shotTag))
        rocketCollides(monster->getTag(), *monster, rocket, target);
}

void HelloWorld::specialLaserCollision(eng::Sprite& laser, const HitTarget& target) {
    if (eng::Sprite* monster = findHitMonster(kindOf(target.kind), laser.getBoundingBox(), nullptr))
        specialLaserCollides(monster->getTag(), *monster, laser, target);
}

void HelloWorld::mgCollides(int tag, eng::Sprite& monster, eng::Sprite& shot, const HitTarget& target) {
    playEffect("alienhit.wav");
    playEffect("laserhit.wav");
    shot.setVisible(false);
    emit("effect_monster_hit_MG.plist", &shot, 0.05f);
    ++special.charge;
    gauge_update();
    damageMonster(tag, monster, target, static_cast<float>(weapons.mgDamage), true);
}

void HelloWorld::laserCollides(int tag, eng::Sprite& monster, eng::Sprite& /*beam*/,
                               const HitTarget& target) {
    playEffect("alienhit.wav");
    emit("effect_monster_hit_LASER.plist", &monster, 0.1f);
    playEffect("laserhit.wav");
    // The beam stays: it may go on to hit other monsters.
    ++special.charge;
    gauge_update();
    damageMonster(tag, monster, target, static_cast<float>(weapons.laserDamage), true);
}

void HelloWorld::rocketCollides(int tag, eng::Sprite& monster, eng::Sprite& rocket, const HitTarget& target) {
    playEffect("alienhit.wav");
    soundAndEffects("rocketexplode.wav", &rocket, "effect_monster_hit_ROCKET.plist",
                    weapons.rocketEffectScale);
    special.charge += weapons.rocketDamage;
    gauge_update();
    damageMonster(tag, monster, target, static_cast<float>(weapons.rocketDamage), false);
}

void HelloWorld::specialLaserCollides(int tag, eng::Sprite& monster, eng::Sprite& /*laser*/,
                                      const HitTarget& target) {
    playEffect("alienhit.wav");
    emit("effect_monster_hit_LASER.plist", &monster, 0.1f);
    playEffect("laserhit.wav");
    // The special laser does not feed the gauge it drains.
    damageMonster(tag, monster, target, kSpecialLaserDamage, true);
}

void HelloWorld::damageMonster(int tag, eng::Sprite& monster, const HitTarget& target, float damage,
                               bool chanceDrops) {
    MonsterKind& kind = kindOf(target.kind);
    float& hitPoints = kind.hitPoints[static_cast<std::size_t>(tag)];
    if (hitPoints > 0) {
        monster.runAction(eng::Sequence::create(
            {eng::TintTo::create(0, eng::colors::red), eng::TintTo::create(0.5f, eng::colors::white)}));
        hitPoints -= damage;
    }
    if (hitPoints < 1) killProcedure(tag, monster, target, chanceDrops);
}

void HelloWorld::runSpecialLaserHits() {
    // Guarded until the beam is built with the rest of the special laser.
    if (!special.beam) return;
    std::vector<HitTarget> targets = shotTargets(true);
    // A miner burnt by the special laser leaves no crystal rain.
    targets.back().ending = MonsterEnding::Remove;
    for (const HitTarget& target : targets) specialLaserCollision(*special.beam, target);
}

void HelloWorld::runShotHits() {
    const std::vector<HitTarget> all = shotTargets(true);
    for (std::size_t i = 0; i < shots.mgProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> shot = shots.mgProjectiles[i];
        // Tested against every kind even once its first hit has hidden it.
        if (!shot->isVisible()) continue;
        for (const HitTarget& target : all) mgCollision(*shot, target);
    }
    for (std::size_t i = 0; i < shots.laserBeams.size(); ++i) {
        const std::shared_ptr<eng::Sprite> beam = shots.laserBeams[i];
        for (const HitTarget& target : all) laserCollision(*beam, target);
    }
    const std::vector<HitTarget> chained = shotTargets(false);
    for (std::size_t i = 0; i < shots.chainBeams.size(); ++i) {
        const std::shared_ptr<eng::Sprite> beam = shots.chainBeams[i];
        for (const HitTarget& target : chained) laserCollision(*beam, target);
    }
}

void HelloWorld::checkIfBossCollidesPlayerProjectile() {
    const HitTarget carrier{MonsterKindId::CarrierBoss, MonsterEnding::CompleteZone, zone.killScore};
    for (std::size_t i = 0; i < shots.mgProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> shot = shots.mgProjectiles[i];
        if (shot->isVisible()) mgCollision(*shot, carrier);
    }
    for (std::size_t i = 0; i < shots.laserBeams.size(); ++i) laserCollision(*shots.laserBeams[i], carrier);
    for (std::size_t i = 0; i < shots.rocketProjectiles.size(); ++i) {
        const std::shared_ptr<eng::Sprite> rocket = shots.rocketProjectiles[i];
        if (rocket->isVisible()) rocketCollision(*rocket, carrier);
    }
    if (special.beam && special.beam->isVisible()) specialLaserCollision(*special.beam, carrier);
}
