// What every shot shares: its sprite at the turret, the turret's muzzle animation, a shot's
// flight animation and the flash a laser leaves.
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/shot_flight.h"

namespace {
constexpr int kShotZ = 2;
constexpr float kFlashFadeSeconds = 0.1f;
constexpr float kFlashLifeSeconds = 0.2f;
constexpr float kFlightFrameSeconds = 0.1f;
}  // namespace

std::shared_ptr<eng::Sprite> HelloWorld::makeShot(const std::string& frame, eng::Node* target) {
    auto shot = eng::Sprite::createWithSpriteFrameName(frame);
    layers.game->addChild(shot, kShotZ);
    shot->setTag(weapons.projectileTagCounter++);
    shot->setPosition(pod.turret->getPosition());
    rotate_sprite(shot.get(), target->getPosition());
    return shot;
}

void HelloWorld::animateWeapon(const std::string& prefix, float delay, const std::string& restFrame) {
    pod.turret->stopAllActions();
    pod.turret->runAction(
        eng::Sequence::create({eng::Animate::create(eng::Animation::fromPrefix(prefix, 2, delay)),
                               eng::CallFunc::create([this, restFrame] { returnDefaultFrame(restFrame); })}));
}

void HelloWorld::animateProjectile(eng::Node* node, const std::string& prefix) {
    node->runAction(eng::Animate::create(eng::Animation::fromPrefix(prefix, 2, kFlightFrameSeconds)));
}

void HelloWorld::showBeamFlash(eng::Vec2 from, eng::Vec2 to) {
    // The flash lives on the battle layer; it is placed where the game layer shows the beam now.
    const eng::Vec2 a = convertToNodeSpace(layers.game->convertToWorldSpace(from));
    const eng::Vec2 b = convertToNodeSpace(layers.game->convertToWorldSpace(to));
    auto flash = eng::ParticleSystem::create("laser_beam4.plist");
    flash->setScale(0.3f * scaleX_, 0.25f * scaleY_);
    addChild(flash);
    flash->setPosition(shot_flight::midpoint(a, b));
    rotate_node(flash.get(), b);
    flash->runAction(eng::FadeTo::create(kFlashFadeSeconds, 0));
    flash->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlashLifeSeconds), eng::RemoveSelf::create()}));
}
