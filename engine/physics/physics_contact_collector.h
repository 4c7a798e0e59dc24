#pragma once

// The world's hook into Box2D's pair filtering and contact events. Internal to the physics module.

#include <box2d/b2_world_callbacks.h>

#include <utility>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace eng {

// Box2D's own filter holds 16-bit masks; ours are 32-bit, so the rules are applied here.
inline bool bodiesPair(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getPairGroupBitmask() & b.getPairMask()) != 0 &&
           (b.getPairGroupBitmask() & a.getPairMask()) != 0;
}

inline bool bodiesCollide(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
}

inline bool bodiesReportContact(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 ||
           (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

// Lets through every paired couple that collides or reports. A pair that only reports keeps its
// contact (so it begins) but has it switched off before solving, so the bodies pass through.
// Contact-begins are queued here and delivered by the world after the step.
class PhysicsWorld::ContactCollector final : public b2ContactFilter, public b2ContactListener {
public:
    using Pair = std::pair<PhysicsBody*, PhysicsBody*>;

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    std::vector<Pair>& begun() { return begun_; }
    // Blanks the queued contacts that name `body`; entries keep their places so a delivery
    // walking the queue is not disturbed.
    void forget(const PhysicsBody* body);

private:
    std::vector<Pair> begun_;
};

}  // namespace eng
