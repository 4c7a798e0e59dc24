// Supply crates: one every 3 to 5 s, drifting across the arena from edge to edge until the pod
// touches one, which refills the ammunition.
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/arena.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/drops/drop_state.h"
#include "game/battle/monsters/monster_roster.h"
#include "game/common/game_random.h"

namespace {

constexpr eng::PhysicsMaterial kCrateMaterial{0.1f, 1.0f, 0.0f};
constexpr float kDriftSeconds = 10.0f;
constexpr float kSpinSeconds = 3.0f;

// A point just outside one edge of the arena, the edge drawn at random.
eng::Vec2 justOutsideAnEdge(eng::Size arena, eng::Size crate) {
    // The crate's full size is kept between the point and the edge. For an arena of 800 by 600 and
    // a crate 50 wide, case 0 gives x = -50 with y anywhere from 0 to 600, and case 2 gives x =
    // 850.
    switch (game_random::choice(4)) {
        case 0:
            return {-crate.width, game_random::uniform(0, arena.height)};
        case 1:
            return {game_random::uniform(0, arena.width), arena.height + crate.height};
        case 2:
            return {arena.width + crate.width, game_random::uniform(0, arena.height)};
        default:
            return {game_random::uniform(0, arena.width), -crate.height};
    }
}

}  // namespace

void BattleDrops::spawnCrates(double now) {
    if (!(now > drops.nextCrateTime)) return;
    spawnCrate(drops.crates, "ammo_machinegun_1.png", "ammo_machinegun", type_code::kSupplyCrate);
    drops.nextCrateTime = now + game_random::uniform(3.0f, 5.0f) * 1000.0;
}

eng::Sprite* BattleDrops::spawnCrate(DropState::List& list, const std::string& frameName,
                                     const std::string& animationPrefix, int collisionMask) {
    auto crate = eng::Sprite::createWithSpriteFrameName(frameName);
    crate->setScale(0.9f * stage_.scale.x);
    crate->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::fromFrameNames({animationPrefix + "_1.png", animationPrefix + "_2.png"}, 0.15f))));
    crate->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSpinSeconds, 360.0f)));
    list.push_back(crate);
    stage_.gameLayer->addChild(crate);
    auto body = eng::PhysicsBody::createCircle(0.5f * crate->getContentSize().width, kCrateMaterial);
    body->setGravityEnable(false);
    body->setCollisionBitmask(static_cast<uint32_t>(collisionMask));
    body->setContactTestBitmask(type_code::kContactTestMask);
    crate->setPhysicsBody(std::move(body));
    reposition_Supply(crate.get());
    return crate.get();
}

void BattleDrops::reposition_Supply(eng::Node* crate) {
    if (!crate->isVisible()) return;
    const eng::Size arenaSize = stage_.arena->background->getBoundingBox().size;
    const eng::Size own = crate->getContentSize();
    crate->setPosition(justOutsideAnEdge(arenaSize, own));
    // The drift is drawn by the same rule, taken as a displacement.
    const eng::Vec2 drift = justOutsideAnEdge(arenaSize, own);
    crate->runAction(
        eng::Sequence::create({eng::MoveBy::create(kDriftSeconds, drift),
                               eng::CallFuncN::create([this](eng::Node* n) { reposition_Supply(n); })}));
}

void BattleDrops::pickUpCrate(eng::PhysicsBody* crateBody) {
    if (!crateBody || !crateBody->getNode()) return;
    eng::Node* crate = crateBody->getNode();
    // Each crate is picked up once, however many contacts it began in the same step.
    if (!crate->getParent()) return;
    hooks_.refillFromCrate();
    crateBody->setVelocity({0, 0});
    crateBody->setEnabled(false);
    crateBody->removeFromWorld();
    crate->stopAllActions();
    stage_.gameLayer->removeChild(crate, true);
}
