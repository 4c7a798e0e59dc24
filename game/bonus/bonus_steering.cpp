// Steering by touch: a drag aims the pod at the finger; a finished swipe sets the speed by its
// sector and thrusts.
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_geometry.h"
#include "game/bonus/bonus_stage.h"
#include "game/bonus/swipe_sector.h"

// Claiming every touch is what makes its moves and its end arrive here.
bool BonusStage::onTouchBegan(const eng::Touch&) { return true; }

// Uses the speed earned by earlier swipes. Before the first finished swipe that speed is 0, so a
// drag only turns the pod.
void BonusStage::onTouchMoved(const eng::Touch& touch) {
    if (clock.ended) return;
    turnPodToward(touch.location);
    setSpeed(steering.swipeSpeed, nodes.pod->getPosition(), touch.location, nodes.pod.get());
}

// The swipe is measured from the pod to the release point, not from where the finger came down.
// With speed 200 and last sector 1, a release up-right gives 300, while one up-left gives 100.
void BonusStage::onTouchEnded(const eng::Touch& touch) {
    if (clock.ended) return;
    const eng::Vec2 from = nodes.pod->getPosition();
    turnPodToward(touch.location);
    const int sector = swipe::sectorOfAngle(swipe::angleDegrees(from, touch.location));
    steering.swipeSpeed = swipe::nextSpeed(steering.swipeSpeed, sector, steering.lastSector);
    // A swipe into no sector keeps the remembered one, so it does not break a run: 1, none, 1
    // still counts as a repeat.
    if (sector != swipe::kNoSector) steering.lastSector = sector;
    setSpeed(steering.swipeSpeed, from, touch.location, nodes.pod.get());
    thrust();
}

// A null sprite or one without a body is left alone.
void BonusStage::setSpeed(float speed, eng::Vec2 from, eng::Vec2 to, eng::Node* sprite) {
    if (eng::PhysicsBody* body = sprite ? sprite->getPhysicsBody() : nullptr)
        body->setVelocity(battle_geometry::velocityToward(speed, from, to));
}

// Rotation and mirroring must come from the same offset, since together they give the facing.
void BonusStage::turnPodToward(eng::Vec2 point) {
    const eng::Vec2 d = point - nodes.pod->getPosition();
    nodes.pod->setRotation(battle_geometry::facingRotation(d.x, d.y));
    nodes.pod->setFlippedX(battle_geometry::facingMirrored(d.x));
}

// Plays the thrust once, then idles for good under the thrust tag. The first thrust therefore
// stops the original idle loop, and later ones stop the previous sequence; otherwise two
// animations would compete for the sprite's frame.
void BonusStage::thrust() {
    auto thrust =
        eng::Animation::fromPrefix("pod" + std::to_string(podVersion_) + "_thrust", 4, kFrameSeconds);
    nodes.pod->stopActionByTag(kIdleTag);
    nodes.pod->stopActionByTag(kThrustTag);
    auto thrustThenIdle =
        eng::Sequence::create({eng::Animate::create(thrust),
                               eng::RepeatForever::create(eng::Animate::create(nodes.podIdleAnimation))});
    thrustThenIdle->setTag(kThrustTag);
    nodes.pod->runAction(thrustThenIdle);
}
