// What every shot shares: its sprite at the turret, the turret's muzzle animation, a shot's
// flight animation and the flash a laser leaves.
#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/shot_flight.h"

namespace {
constexpr int kShotZ = 2;
constexpr float kFlashFadeSeconds = 0.1f;
// Longer than the fade, so the flash is already transparent when it is removed.
constexpr float kFlashLifeSeconds = 0.2f;
constexpr float kFlightFrameSeconds = 0.1f;
}  // namespace

// Returns the sprite already on the game layer but in no shot list; the caller adds it to the list
// that its last actions will take it from.
std::shared_ptr<eng::Sprite> BattleGuns::makeShot(const std::string& frame, eng::Node* target) {
    auto shot = eng::Sprite::createWithSpriteFrameName(frame);
    stage_.canvas.gameLayer->addChild(shot, kShotZ);
    // The shot takes the counter's present value: at 7 it is tagged 7 and the counter moves to 8.
    shot->setTag(weapons.projectileTagCounter++);
    shot->setPosition(stage_.pod->turret->getPosition());
    // Has to follow setPosition, because face measures the direction from where the node stands.
    face(shot.get(), target->getPosition());
    return shot;
}

// Plays two frames of the given delay and then shows restFrame; at 0.1 seconds a frame, the rest
// frame returns after 0.2 seconds.
void BattleGuns::animateWeapon(const std::string& prefix, float delay, const std::string& restFrame) {
    // Ends a muzzle animation still running, whose last step would otherwise put its rest frame on
    // the turret in the middle of the new one.
    stage_.pod->turret->stopAllActions();
    stage_.pod->turret->runAction(eng::Sequence::create(
        {eng::Animate::create(eng::Animation::fromPrefix(prefix, 2, delay)),
         eng::CallFunc::create([this, restFrame] { stage_.pod->turret->setSpriteFrame(restFrame); })}));
}

// Plays the two frames once, 0.2 seconds in total, and leaves the node's other actions running.
void BattleGuns::animateProjectile(eng::Node* node, const std::string& prefix) {
    node->runAction(eng::Animate::create(eng::Animation::fromPrefix(prefix, 2, kFlightFrameSeconds)));
}

void BattleGuns::showBeamFlash(eng::Vec2 from, eng::Vec2 to) {
    // The flash lives on the battle layer; it is placed where the game layer shows the beam now.
    const eng::Vec2 a =
        stage_.canvas.screen->convertToNodeSpace(stage_.canvas.gameLayer->convertToWorldSpace(from));
    const eng::Vec2 b =
        stage_.canvas.screen->convertToNodeSpace(stage_.canvas.gameLayer->convertToWorldSpace(to));
    auto flash = eng::ParticleSystem::create("laser_beam4.plist");
    flash->setScale(0.3f * stage_.canvas.scale.x, 0.25f * stage_.canvas.scale.y);
    stage_.canvas.screen->addChild(flash);
    flash->setPosition(shot_flight::midpoint(a, b));
    // The midpoint lies on the line from a to b, so the direction from it to b is that of the
    // whole beam.
    const eng::Vec2 d = b - flash->getPosition();
    flash->setRotation(battle_geometry::facingRotation(d.x, d.y));
    // The fade and the delayed removal are separate actions that start together, so the 0.2
    // seconds count from now, not from the end of the fade.
    flash->runAction(eng::FadeTo::create(kFlashFadeSeconds, 0));
    flash->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlashLifeSeconds), eng::RemoveSelf::create()}));
}

// Must run before firing or targeting, which reach the layers, the pod and the monsters through
// stage_ and report through hooks_.
void BattleGuns::setUp(const GunStage& stage, GunHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

// Turns the node towards a point given in its parent's coordinates. The mirroring depends on the
// horizontal difference alone, the rotation on both. A null node is ignored.
void BattleGuns::face(eng::Node* node, eng::Vec2 point) {
    if (!node) return;
    const eng::Vec2 d = point - node->getPosition();
    node->setRotation(battle_geometry::facingRotation(d.x, d.y));
    node->setFlippedX(battle_geometry::facingMirrored(d.x));
}

// Finds the sprite by address and drops the list's reference to it. A sprite that is not in the
// list changes nothing, so a second call is harmless.
void BattleGuns::leaveList(const eng::Sprite* sprite, ShotLists::List& list) {
    const auto it =
        std::find_if(list.begin(), list.end(), [sprite](const auto& s) { return s.get() == sprite; });
    if (it != list.end()) list.erase(it);
}
