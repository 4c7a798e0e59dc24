// One machine-gun shot: a bullet (or cannon shell) that flies to where its target was.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_flight.h"

namespace {
constexpr float kHitEffectSize = 0.05f;
constexpr float kCannonBlastScale = 0.5f;
constexpr float kCannonBlastLife = 0.05f;
}  // namespace

// Builds the shot with makeShot, lists it in shots.mgProjectiles, then hands the rest to one
// action sequence, so the method returns while the bullet is still at the turret.
void BattleGuns::mg_fire(eng::Node* target, float speed) {
    const int variant = weapons.variantOf(weapon_table::kMachineGun);
    const auto kind = weapon_table::find(weapon_table::kMachineGun, variant);
    // Leaving before ammoUsed means that a missing table row or target costs no ammunition.
    if (!kind || !target) return;
    hooks_.ammoUsed();
    hooks_.sound("weaponmachingun.wav");
    auto bullet = makeShot(std::string(kind->projectileFrame), target);
    shots.mgProjectiles.push_back(bullet);
    const float s = stage_.canvas.scale.x;
    // With a canvas scale of 2, variant 0 is scaled 2 by 2, variant 1 is 1.6 by 2 and variant 2 is
    // 2 by 3.
    if (variant == 0) bullet->setScale(s, s);
    if (variant == 1) bullet->setScale(0.8f * s, s);
    if (variant == 2) bullet->setScale(s, 1.5f * s);
    if (variant != 0)
        animateWeapon(std::string(kind->muzzlePrefix), shot_flight::kMuzzleFrameSeconds,
                      std::string(kind->iconFrame));

    eng::Sprite* b = bullet.get();
    // The position is copied and the target is not captured, so the flight does not depend on the
    // target staying alive.
    const eng::Vec2 aim = target->getPosition();
    std::vector<eng::ActionPtr> steps{
        eng::MoveTo::create(shot_flight::seconds(b->getPosition(), aim, speed), aim),
        eng::CallFunc::create(
            [this, b] { hooks_.effect("effect_monster_hit_MG.plist", b, kHitEffectSize); })};
    // The blast step comes before the removal because it still needs the bullet node.
    if (variant == 2)
        steps.push_back(eng::CallFunc::create(
            [this, b] { releaseCannonDiameter(b, kCannonBlastScale, kCannonBlastLife); }));
    // The list's reference is dropped before RemoveSelf takes the bullet off the layer; without
    // this step the list would keep a spent bullet.
    steps.push_back(eng::CallFunc::create([this, b] { leaveList(b, shots.mgProjectiles); }));
    steps.push_back(eng::RemoveSelf::create());
    bullet->runAction(eng::Sequence::create(std::move(steps)));
    stage_.monsters->fallingShell();
}
