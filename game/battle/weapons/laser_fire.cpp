// One laser shot: a beam from the turret to the target (LASER, PRISM) or far past it (YAMATO).
#include <cmath>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_flight.h"

namespace {
// Fires one beam and leaves a timed sequence to fade it, drop it from laserBeams and remove it.
// Variants other than 2 are stretched from turret to target by set_normalLaser_properties and then
// shrink; variant 2 has a length set by the window and only fades. Both paths write beamRatio in
// the shared special state, so a new shot replaces the last one's ratio.
constexpr float kNormalFadeSeconds = 0.2f;
constexpr float kLongFadeSeconds = 0.3f;
constexpr float kLongReach = 0.55f;  // of the window's width and height
}  // namespace

void BattleGuns::laser_fire(eng::Node* target) {
    const int variant = weapons.variantOf(weapon_table::kLaser);
    const auto kind = weapon_table::find(weapon_table::kLaser, variant);
    // Checked before ammoUsed, so a shot with no known variant or no target costs no ammunition.
    if (!kind || !target) return;
    hooks_.ammoUsed();
    auto beam = eng::Sprite::createWithSpriteFrameName(std::string(kind->projectileFrame));
    const float s = stage_.canvas.scale.x;
    if (variant == 2) {
        beam->setScale(s, 2 * s);
    } else {
        beam->setScale(s);
    }
    if (variant != 0)
        animateWeapon(std::string(kind->muzzlePrefix), shot_flight::kMuzzleFrameSeconds,
                      std::string(kind->iconFrame));
    shots.laserBeams.push_back(beam);
    stage_.canvas.gameLayer->addChild(beam, 2);
    eng::Sprite* b = beam.get();
    const eng::Vec2 aim = target->getPosition();

    if (variant != 2) {
        // Must come before the steps are built, because it sets the beamRatio that ScaleTo takes
        // just below.
        set_normalLaser_properties(b, target);
        std::vector<eng::ActionPtr> steps{
            eng::ScaleTo::create(shot_flight::kBeamShrinkSeconds, stage_.special->beamRatio)};
        if (variant == 1) {
            // The marker goes where the target is when the beam has shrunk, if it is still there.
            std::weak_ptr<eng::Node> aimed = target->weak_from_this();
            // The weak pointer doesn't keep the target alive while the beam shrinks. If the target
            // is gone, the marker goes to the beam's own position, midway between the turret and
            // where the target was.
            steps.push_back(eng::CallFunc::create([this, aimed, b] {
                if (auto t = aimed.lock())
                    releaseLaserDiameter(t.get());
                else
                    releaseLaserDiameter(b);
            }));
        }
        steps.push_back(eng::FadeTo::create(kNormalFadeSeconds, 0));
        steps.push_back(eng::CallFunc::create([this, b] { leaveList(b, shots.laserBeams); }));
        steps.push_back(eng::RemoveSelf::create());
        beam->runAction(eng::Sequence::create(std::move(steps)));
    } else {
        beam->setTag(weapons.projectileTagCounter++);
        beam->setAnchorPoint({0, 0.5f});
        const eng::Vec2 podAt = stage_.pod->pod->getPosition();
        const eng::Size win = stage_.arena->windowSize;
        // The pod's position cancels out, leaving 0.55 of the window's diagonal: for 800 by 600,
        // sides of 440 and 330 give 550.
        const float length =
            podAt.distance({podAt.x + kLongReach * win.width, podAt.y + kLongReach * win.height});
        stage_.special->beamRatio = shot_flight::spanRatio(beam->getContentSize().width, length);
        beam->setScaleX(1 / stage_.special->beamRatio);
        beam->setScaleY(2 * s);
        beam->setPosition(stage_.pod->turret->getPosition());
        const eng::Vec2 d = aim - beam->getPosition();
        const float dx = d.x == 0 ? 0.00001f : d.x;
        // The arctangent of a quotient covers only -90 to 90 degrees, so a target on the left
        // needs the mirroring below as well: a d of (-100, 100) gives a rotation of 45.
        beam->setRotation(-std::atan(d.y / dx) * battle_geometry::kDegreesPerRadian);
        if (dx <= 0) {
            // Mirrored and held at its right end, it still reaches from the turret past the target.
            beam->setFlippedX(true);
            beam->setAnchorPoint({1, 0.5f});
        }
        beam->runAction(
            eng::Sequence::create({eng::FadeTo::create(kLongFadeSeconds, 0),
                                   eng::CallFunc::create([this, b] { leaveList(b, shots.laserBeams); }),
                                   eng::RemoveSelf::create()}));
    }
    hooks_.sound("weaponlaser.wav");
    showBeamFlash(stage_.pod->turret->getPosition(), aim);
}

// The beam is faced while it sits at the turret, then moved to the midpoint, so that stretching
// about its centre reaches towards both ends. Neither pointer is checked here; laser_fire has
// already ruled out a null target.
void BattleGuns::set_normalLaser_properties(eng::Sprite* beam, eng::Node* target) {
    beam->setTag(weapons.projectileTagCounter++);
    const eng::Vec2 from = stage_.pod->turret->getPosition();
    const eng::Vec2 to = target->getPosition();
    beam->setPosition(from);
    face(beam, to);
    stage_.special->beamRatio = shot_flight::spanRatio(beam->getContentSize().width, from.distance(to));
    beam->setScaleX(1 / stage_.special->beamRatio);
    beam->setPosition(shot_flight::midpoint(from, to));
}
