// Debris of a kill and of the bomb: pieces that spin, drift and vanish by themselves.
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/actions/remove_after.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/resources/resources.h"
#include "game/battle/battle_layers.h"
#include "game/battle/body_pairing.h"
#include "game/battle/effects/battle_effects.h"
#include "game/battle/effects/gib_flight.h"
#include "game/battle/monsters/monster_roster.h"
#include "game/common/game_random.h"

namespace {
constexpr eng::PhysicsMaterial kGibMaterial{1.0f, 1.0f, 1.0f};
constexpr float kGibFrameSeconds = 0.15f;
constexpr float kBombFrameSeconds = 0.5f;
}  // namespace

const BattleEffects::GibLook& BattleEffects::gibLook(const std::string& prefix) {
    auto it = gibLooks_.find(prefix);
    if (it == gibLooks_.end()) {
        const std::string first = prefix + "_1.png";
        GibLook look{eng::resources().spriteFrameOrFallback(first),
                     eng::Animation::fromFrameNames({first, prefix + "_2.png"}, kGibFrameSeconds)};
        it = gibLooks_.emplace(prefix, std::move(look)).first;
    }
    return it->second;
}

void BattleEffects::free_object(const std::string& prefix, eng::Node* node, float size) {
    const GibLook& look = gibLook(prefix);
    auto gib = eng::Sprite::createWithNamedFrame(look.first);
    gib->setScale(size * screen_.scale.x);
    gib->setPosition(node->getPosition());
    layers_->game->addChild(gib, 1);

    const float flight = game_random::uniform(1.0f, 5.0f);
    const float spin = game_random::uniform(5.0f, 15.0f);
    const float reach = 0.05f * screen_.window.width;
    const float dx = game_random::uniform(-reach, reach);
    const float dy = game_random::uniform(-reach, reach);

    // Gibs push other bodies about (not each other), but no rule reacts to their type code.
    auto body = eng::PhysicsBody::createCircle(gib->getBoundingBox().size.width, kGibMaterial);
    body->setGravityEnable(false);
    body->setVelocityLimit(500);
    body->setAngularVelocity(0);
    body->setAngularVelocityLimit(0);
    body->setCollisionBitmask(type_code::kGib);
    body->setContactTestBitmask(type_code::kContactTestMask);
    body_pairing::pairByTypeCode(*body, type_code::kGib);
    // A gib's body rests where it is thrown (its drift moves the node, which carries the body):
    // asleep from the start and left out of the world's steps until something touches it, a
    // crowd's thousands of them cost the solver next to nothing.
    body->setSleepingAllowed(true);
    body->fallAsleep();
    gib->setPhysicsBody(std::move(body));

    // The random values are drawn in this order: flight, spin, drift, life.
    const float life = game_random::uniform(1.0f, 3.0f);
    gib->runAction(GibFlight::create({flight, spin, {dx, dy}, life}, look.flutter));
}

void BattleEffects::bombSplitAnimation(eng::Node* node) {
    node->runAction(eng::Sequence::create(
        {eng::Animate::create(eng::Animation::fromPrefix("bomb_split", 3, kBombFrameSeconds)),
         eng::CallFuncN::create([this](eng::Node* n) {
             bombSplitPart("bomb_split_bottom.png", n);
             bombSplitPart("bomb_split_top.png", n);
         })}));
}

void BattleEffects::bombSplitPart(const std::string& frameName, eng::Node* node) {
    auto half = eng::Sprite::createWithSpriteFrameName(frameName);
    half->setScale(screen_.scale.x);
    half->setPosition(node->getPosition());
    layers_->game->addChild(half, 1);
    const float spin = game_random::uniform(5.0f, 15.0f);
    const float reach = 0.05f * screen_.window.width;
    const float dx = game_random::uniform(-reach, reach);
    const float dy = game_random::uniform(-reach, reach);
    const float flight = game_random::uniform(1.0f, 5.0f);
    half->runAction(eng::RepeatForever::create(eng::RotateBy::create(spin, 360.0f)));
    half->runAction(eng::MoveBy::create(flight, {dx, dy}));
    half->runAction(eng::Blink::create(4.0f, 6));
    half->runAction(eng::RemoveAfter::create(1.0f));
}
