/*
 * During a step Box2D asks ShouldCollide whether a pair may have a contact, announces new ones
 * through BeginContact, and calls PreSolve before resolving them. The queue holds raw body
 * pointers, so removeBody calls forget before a body goes.
 */
#include "engine/physics/physics_contact_collector.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace eng {

namespace {

// addBody stores the PhysicsBody pointer in the user data.
PhysicsBody* bodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

}  // namespace

bool PhysicsWorld::ContactCollector::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const PhysicsBody* a = bodyOf(fixtureA);
    const PhysicsBody* b = bodyOf(fixtureB);
    if (!a || !b || !bodiesPair(*a, *b)) return false;
    return bodiesCollide(*a, *b) || bodiesReportContact(*a, *b);
}

void PhysicsWorld::ContactCollector::BeginContact(b2Contact* contact) {
    PhysicsBody* a = bodyOf(contact->GetFixtureA());
    PhysicsBody* b = bodyOf(contact->GetFixtureB());
    // Only queued here: the world is locked during a step, and a callback may remove bodies.
    if (a && b && bodiesReportContact(*a, *b)) begun_.emplace_back(a, b);
}

void PhysicsWorld::ContactCollector::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    const PhysicsBody* a = bodyOf(contact->GetFixtureA());
    const PhysicsBody* b = bodyOf(contact->GetFixtureB());
    // Box2D re-enables every contact at each update, so this holds for this step only.
    if (a && b && !bodiesCollide(*a, *b)) contact->SetEnabled(false);
}

void PhysicsWorld::ContactCollector::forget(const PhysicsBody* body) {
    for (Pair& pair : begun_) {
        // Both halves are cleared, and deliverContacts skips such an entry.
        if (pair.first == body || pair.second == body) pair = {nullptr, nullptr};
    }
}

}  // namespace eng
