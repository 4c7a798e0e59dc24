#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"

namespace eng {
class Node;
class PhysicsBody;
struct PhysicsContact;
}  // namespace eng

class BattleKills;
class BattleMonsters;
struct PodNodes;

// What the contact rules read that others hold.
struct ContactStage {
    BattleMonsters* monsters = nullptr;  // the kinds' hit points
    const BattleKills* kills = nullptr;  // the kind names a death is recorded under
    const PodNodes* pod = nullptr;       // bumped monsters chase it again
};

// What touching bodies cause elsewhere.
struct ContactHooks {
    std::function<void(const std::string& cause)> podDies;            // gameover
    std::function<void(eng::PhysicsBody* crate)> crateTouched;        // mgCrateCollision
    std::function<void(eng::Node* monster, float speed)> chaseAgain;  // moveTowardsPlayer2
    std::function<void(eng::Node* node, eng::Vec2 point)> face;       // rotate_sprite
};

// Bodies that touch: the pod and a live monster end the run, two monsters of a kind bump and
// re-aim, the pod and a supply crate make a pick-up. Operation names follow the battle's own,
// which forward here.
class BattleContacts {
public:
    void setUp(const ContactStage& stage, ContactHooks hooks);

    // Two bodies began to touch; always true, so the world resolves the touch.
    bool onContactBegin(eng::PhysicsContact& contact);
    // The monster side of a contact: A is a small, medium, big or ranged monster.
    void onCollision(int typeA, int typeB, eng::Node& a, eng::Node& b, float baseSpeed);

private:
    ContactStage stage_;
    ContactHooks hooks_;
};
