// Bodies that touch: the pod and a live monster end the run, two monsters of a kind bump and
// re-aim, the pod and a supply crate make a pick-up.
#include <optional>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/battle/hits/battle_contacts.h"
#include "game/battle/hits/battle_kills.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/pod_nodes.h"

namespace {

// Counted from the bump; the monster stands still this long before it moves again.
constexpr float kBumpPauseSeconds = 0.5f;
// Also counted from the bump, so it includes the pause: about 2.5 seconds of movement are left for
// the two to get clear of each other.
constexpr float kBumpPassThroughSeconds = 3.0f;

// The kind a monster body's type code names; the carrier has no body but keeps its code.
std::optional<MonsterKindId> kindOfTypeCode(int code) {
    // A code without a case here, such as the pod's or a supply crate's, gives nullopt, which
    // onContactBegin reads as "not a monster".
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
    // Having a speed here is also what marks a kind as one that bumps: both bosses give nullopt,
    // so onContactBegin never sends them to onCollision as body A.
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

// The collision bitmask doubles as the type code, so a body's mask has to be exactly one of the
// type_code values to be recognised.
int typeCodeOf(const eng::PhysicsBody& body) { return static_cast<int>(body.getCollisionBitmask()); }

// The tag, not the place in the list, indexes the hit points. A tag out of range reads as 0, so
// such a monster counts as dead and cannot end the run.
float hitPointsOf(const MonsterKind& kind, const eng::Node& monster) {
    const int tag = monster.getTag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= kind.hitPoints.size()) return 0;
    return kind.hitPoints[static_cast<std::size_t>(tag)];
}

// Null is accepted because the delayed call in onCollision may find the monster's body already
// gone.
void setBodyEnabled(eng::PhysicsBody* body, bool enable) {
    if (body) body->setEnabled(enable);
}

void flashRedAndBack(eng::Node& node) {
    node.runAction(eng::Sequence::create(
        {eng::TintTo::create(0.5f, eng::colors::red), eng::TintTo::create(1.0f, eng::colors::white)}));
}

}  // namespace

// Has to run before the first contact: the handlers use the stage pointers and the hooks without
// checking them.
void BattleContacts::setUp(const ContactStage& stage, ContactHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

bool BattleContacts::onContactBegin(eng::PhysicsContact& contact) {
    if (!contact.bodyA || !contact.bodyB || !contact.nodeA || !contact.nodeB) return true;
    eng::Node& nodeA = *contact.nodeA;
    eng::Node& nodeB = *contact.nodeB;
    const int a = typeCodeOf(*contact.bodyA);
    const int b = typeCodeOf(*contact.bodyB);

    // The two bodies can come in either order, so the pod is looked for on both sides: here as A,
    // and in the branches below as B.
    if (a == type_code::kPod) {
        if (const auto kind = kindOfTypeCode(b)) {
            // A monster in the frame of its death is harmless.
            if (hitPointsOf(stage_.monsters->kind(*kind), nodeB) >= 1) {
                flashRedAndBack(nodeB);
                hooks_.podDies(stage_.kills->kindNameOf(*kind));
            }
        } else if (b == type_code::kSupplyCrate) {
            hooks_.crateTouched(contact.bodyB);
        }
    } else if (const auto speed = bumpSpeed(a)) {
        // A's speed serves for both monsters, because onCollision only makes them bump when their
        // codes are equal.
        onCollision(a, b, nodeA, nodeB, *speed);
    } else if (a == type_code::kSupplyCrate && b == type_code::kPod) {
        hooks_.crateTouched(contact.bodyA);
    } else if (a == type_code::kSmallBoss && b == type_code::kPod) {
        // The small boss has no bump speed, so as body A it misses the branch above and needs this
        // one to end the run.
        if (hitPointsOf(stage_.monsters->kind(MonsterKindId::SmallBoss), nodeA) >= 1) {
            flashRedAndBack(nodeA);
            hooks_.podDies("smallBoss");
        }
    }
    // Gibs, crystal miners and monsters of different kinds touch without a rule.
    return true;
}

void BattleContacts::onCollision(int typeA, int typeB, eng::Node& a, eng::Node& b, float baseSpeed) {
    const auto kind = kindOfTypeCode(typeA);
    if (!kind) return;
    if (typeB == type_code::kPod) {
        if (hitPointsOf(stage_.monsters->kind(*kind), a) > 0) {
            flashRedAndBack(a);
            hooks_.podDies(stage_.kills->kindNameOf(*kind));
        }
        return;
    }
    // Monsters of different kinds keep their course and their bodies.
    if (typeB != typeA) return;
    // Read once, so both monsters head for where the pod was at the bump; chaseAgain takes over
    // when they arrive.
    const eng::Vec2 podAt = stage_.pod->pod->getPosition();
    for (eng::Node* monster : {&a, &b}) {
        // A monster that has stopped moving is left where it is.
        if (!monster->getActionByTag(BattleMonsters::kMoveTag)) continue;
        // With its body off, the monster can cross the other one without bumping again at once.
        setBodyEnabled(monster->getPhysicsBody(), false);
        monster->stopActionByTag(BattleMonsters::kMoveTag);
        // The time is worked out from the distance to keep the speed constant: a small monster 280
        // units away at 140 takes 2 seconds.
        const float seconds = monster->getPosition().distance(podAt) / baseSpeed;
        auto resume = eng::Sequence::create(
            {eng::DelayTime::create(kBumpPauseSeconds), eng::MoveTo::create(seconds, podAt),
             eng::CallFuncN::create([this, baseSpeed](eng::Node* n) { hooks_.chaseAgain(n, baseSpeed); })});
        // The new sequence takes over the move tag, so a later bump can find and stop it;
        // untagged, the monster would pass for one that has stopped moving.
        resume->setTag(BattleMonsters::kMoveTag);
        monster->runAction(resume);
        // Kept apart from the tagged sequence, so that stopping the move does not also cancel
        // switching the body back on.
        monster->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBumpPassThroughSeconds),
             eng::CallFuncN::create([](eng::Node* n) { setBodyEnabled(n->getPhysicsBody(), true); })}));
        hooks_.face(monster, podAt);
    }
}
