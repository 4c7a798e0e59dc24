// Bodies that touch: the pod and a live monster end the run, two monsters of a kind bump and
// re-aim, the pod and a supply crate make a pick-up.
#include <optional>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/battle/hello_world.h"

namespace {

constexpr float kBumpPauseSeconds = 0.5f;
constexpr float kBumpPassThroughSeconds = 3.0f;

// The kind a monster body's type code names; the carrier has no body but keeps its code.
std::optional<MonsterKindId> kindOfTypeCode(int code) {
    // Codes with no case, such as the pod's or the crate's, give nullopt, which lets
    // onContactBegin go on to its crate test.
    switch (code) {
        case type_code::kSmall:
            return MonsterKindId::Small;
        case type_code::kMedium:
            return MonsterKindId::Medium;
        case type_code::kBig:
            return MonsterKindId::Big;
        case type_code::kRanged:
            return MonsterKindId::Ranged;
        case type_code::kCarrierBoss:
            return MonsterKindId::CarrierBoss;
        case type_code::kSmallBoss:
            return MonsterKindId::SmallBoss;
        default:
            return std::nullopt;
    }
}

// The chasing kinds bump at their zone-1 speed, whatever the zone.
std::optional<float> bumpSpeed(int code) {
    // The result also picks the branch in onContactBegin: a small boss has no speed here, so two
    // of them touch without bumping.
    switch (code) {
        case type_code::kSmall:
            return 140.0f;
        case type_code::kMedium:
            return 70.0f;
        case type_code::kBig:
            return 40.0f;
        case type_code::kRanged:
            return 100.0f;
        default:
            return std::nullopt;
    }
}

// The collision bitmask doubles as the type code, so a body's mask must be one of the type_code
// values to be recognised.
int typeCodeOf(const eng::PhysicsBody& body) { return static_cast<int>(body.getCollisionBitmask()); }

// The monster's tag is its index into the kind's hitPoints; a tag outside the list counts as 0,
// which reads as dead.
float hitPointsOf(const MonsterKind& kind, const eng::Node& monster) {
    const int tag = monster.getTag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= kind.hitPoints.size()) return 0;
    return kind.hitPoints[static_cast<std::size_t>(tag)];
}

void flashRedAndBack(eng::Node& node) {
    node.runAction(eng::Sequence::create(
        {eng::TintTo::create(0.5f, eng::colors::red), eng::TintTo::create(1.0f, eng::colors::white)}));
}

}  // namespace

void HelloWorld::onEnter() {
    eng::Layer::onEnter();
    // The callback captures this, so onExit has to clear it before the layer goes away.
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld())
        scene->getPhysicsWorld()->setContactBeginCallback(
            [this](eng::PhysicsContact& contact) { return onContactBegin(contact); });
}

void HelloWorld::onExit() {
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld())
        scene->getPhysicsWorld()->setContactBeginCallback(nullptr);
    eng::Layer::onExit();
}

bool HelloWorld::onContactBegin(eng::PhysicsContact& contact) {
    if (!contact.bodyA || !contact.bodyB || !contact.nodeA || !contact.nodeB) return true;
    eng::Node& nodeA = *contact.nodeA;
    eng::Node& nodeB = *contact.nodeB;
    const int a = typeCodeOf(*contact.bodyA);
    const int b = typeCodeOf(*contact.bodyB);

    // The pair can arrive in either order, so each rule is covered twice: here with the pod first,
    // and in the later branches or onCollision with the pod second.
    if (a == type_code::kPod) {
        if (const auto kind = kindOfTypeCode(b)) {
            // A monster in the frame of its death is harmless.
            if (hitPointsOf(kindOf(*kind), nodeB) >= 1) {
                flashRedAndBack(nodeB);
                gameover(kindNameOf(*kind));
            }
        } else if (b == type_code::kSupplyCrate) {
            mgCrateCollision(contact.bodyB);
        }
    } else if (const auto speed = bumpSpeed(a)) {
        onCollision(a, b, nodeA, nodeB, *speed);
    } else if (a == type_code::kSupplyCrate && b == type_code::kPod) {
        mgCrateCollision(contact.bodyA);
    } else if (a == type_code::kSmallBoss && b == type_code::kPod) {
        if (hitPointsOf(smallBosses, nodeA) >= 1) {
            flashRedAndBack(nodeA);
            gameover("smallBoss");
        }
    }
    // Gibs, crystal miners and monsters of different kinds touch without a rule.
    return true;
}

void HelloWorld::onCollision(int typeA, int typeB, eng::Node& a, eng::Node& b, float baseSpeed) {
    const auto kind = kindOfTypeCode(typeA);
    if (!kind) return;
    if (typeB == type_code::kPod) {
        if (hitPointsOf(kindOf(*kind), a) > 0) {
            flashRedAndBack(a);
            gameover(kindNameOf(*kind));
        }
        return;
    }
    if (typeB != typeA) return;
    // Both monsters aim at where the pod is at the moment of the bump; moveTowardsPlayer2 takes
    // over once they arrive there.
    const eng::Vec2 podAt = pod.pod->getPosition();
    for (eng::Node* monster : {&a, &b}) {
        // A monster that has stopped moving is left where it is.
        if (!monster->getActionByTag(BattleMonsters::kMoveTag)) continue;
        // With its body off, the monster can pass through the other instead of touching it again
        // at once.
        setPhysicsBodyEnable(monster->getPhysicsBody(), false);
        monster->stopActionByTag(BattleMonsters::kMoveTag);
        // Dividing distance by speed keeps the pace constant: a small monster 280 away at speed
        // 140 takes 2 seconds.
        const float seconds = monster->getPosition().distance(podAt) / baseSpeed;
        auto resume = eng::Sequence::create(
            {eng::DelayTime::create(kBumpPauseSeconds), eng::MoveTo::create(seconds, podAt),
             eng::CallFuncN::create([this, baseSpeed](eng::Node* n) { moveTowardsPlayer2(n, baseSpeed); })});
        // The new sequence carries the move tag, so a later bump finds the monster still moving
        // and can replace this course.
        resume->setTag(BattleMonsters::kMoveTag);
        monster->runAction(resume);
        // This runs beside the move and carries no move tag, so stopping the move by its tag
        // cannot cancel switching the body back on.
        monster->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBumpPassThroughSeconds), eng::CallFuncN::create([this](eng::Node* n) {
                 setPhysicsBodyEnable(n->getPhysicsBody(), true);
             })}));
        rotate_sprite(monster, podAt);
    }
}
