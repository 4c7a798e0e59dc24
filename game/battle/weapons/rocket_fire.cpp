// One rocket: it flies to where its target was, explodes and leaves a blast marker.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_flight.h"

namespace {

// The flight animation's frames: prefix + "_1.png", "_2.png".
const char* flightPrefix(int variant) {
    if (variant == 1) return "mlrs_rocket";
    if (variant == 2) return "nuke_rocket";
    return "projectile_rocket";
}
}  // namespace

// Reads weapons.rocketSpeed instead of taking a speed, so the caller must set it first, as
// launch_projectile does.
void BattleGuns::rocket_fire(eng::Node* target) {
    const int variant = weapons.variantOf(weapon_table::kRocket);
    const auto kind = weapon_table::find(weapon_table::kRocket, variant);
    // Nothing has been spent or drawn yet, so a missing table row or target leaves no trace.
    if (!kind || !target) return;
    hooks_.ammoUsed();
    if (variant != 0)
        animateWeapon(std::string(kind->muzzlePrefix), shot_flight::kMuzzleFrameSeconds,
                      std::string(kind->iconFrame));
    auto rocket = makeShot(std::string(kind->projectileFrame), target);
    rocket->setScale(stage_.canvas.scale.x);
    shots.rocketProjectiles.push_back(rocket);
    // This is an action of its own, so the frames play while the sequence below moves the rocket.
    animateProjectile(rocket.get(), flightPrefix(variant));

    eng::Sprite* r = rocket.get();
    const eng::Vec2 aim = target->getPosition();
    // Blast size and life are copied at launch; set_weapon may rewrite rocketBlastScale while the
    // rocket flies, and this rocket keeps the value it left with.
    const float blastScale = weapons.rocketBlastScale;
    const float blastLife = weapon_table::rocketBlast(variant).lifeSeconds;
    // The order matters: the explosion and the blast marker both use the rocket node, so they run
    // before it leaves its list and then its layer.
    rocket->runAction(eng::Sequence::create(
        {eng::MoveTo::create(shot_flight::seconds(r->getPosition(), aim, weapons.rocketSpeed), aim),
         eng::CallFunc::create([this, r] {
             hooks_.explosion("rocketexplode.wav", r, "effect_monster_hit_ROCKET.plist",
                              weapons.rocketEffectScale);
         }),
         eng::CallFunc::create(
             [this, r, blastScale, blastLife] { releaseRocketDiameter(r, blastScale, blastLife); }),
         eng::CallFunc::create([this, r] { leaveList(r, shots.rocketProjectiles); }),
         eng::RemoveSelf::create()}));
}
