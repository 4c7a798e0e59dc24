/*
 * Holds a circle body's settings in its own fields and passes each change on to the Box2D body
 * while one exists. Before the body joins a world a setter only stores, and PhysicsWorld::addBody
 * later builds the Box2D body from those fields. The simulation changes velocities by itself, so
 * their getters ask Box2D first, and captureSimulatedState copies them back before the world lets
 * the Box2D body go.
 */
#include "engine/physics/physics_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_units.h"
#include "engine/physics/physics_world.h"

namespace eng {

std::shared_ptr<PhysicsBody> PhysicsBody::createCircle(float radius, PhysicsMaterial material, Vec2 offset) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<PhysicsBody> body(new PhysicsBody());
    body->radius_ = std::max(radius, 0.0f);
    body->material_ = material;
    body->offset_ = offset;
    return body;
}

PhysicsBody::~PhysicsBody() {
    // The world keeps a raw pointer to this object in its list, so it has to be dropped here.
    if (world_) world_->removeBody(this);
}

void PhysicsBody::setDynamic(bool dynamic) {
    dynamic_ = dynamic;
    if (body_) body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravity_ = enable;
    if (body_) body_->SetGravityScale(enable ? 1.0f : 0.0f);
}

void PhysicsBody::setVelocity(Vec2 v) {
    velocity_ = v;
    // A real velocity cancels a pending fallAsleep(); otherwise addBody would create the body
    // asleep despite it.
    if (v != Vec2{}) joinsAsleep_ = false;
    if (body_) body_->SetLinearVelocity(toMetres(v));
}

Vec2 PhysicsBody::getVelocity() const { return body_ ? toPoints(body_->GetLinearVelocity()) : velocity_; }

void PhysicsBody::setVelocityLimit(float limit) { velocityLimit_ = limit; }

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (radiansPerSecond != 0) joinsAsleep_ = false;
    if (body_) body_->SetAngularVelocity(radiansPerSecond);
}

float PhysicsBody::getAngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() : angularVelocity_;
}

void PhysicsBody::setAngularVelocityLimit(float limit) {
    angularLimit_ = limit;
    // No rotational inertia either, so contacts cannot give it a spin within a step.
    if (body_) body_->SetFixedRotation(limit == 0);
}

void PhysicsBody::setCategoryBitmask(uint32_t mask) {
    category_ = mask;
    refilter();
}

void PhysicsBody::setCollisionBitmask(uint32_t mask) {
    collision_ = mask;
    refilter();
}

void PhysicsBody::setContactTestBitmask(uint32_t mask) {
    contactTest_ = mask;
    refilter();
}

void PhysicsBody::setPairGroupBitmask(uint32_t group) {
    pairGroup_ = group;
    refilter();
}

void PhysicsBody::setPairMask(uint32_t mask) {
    pairMask_ = mask;
    refilter();
}

void PhysicsBody::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (body_) body_->SetEnabled(enabled);
}

void PhysicsBody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (!allowed) joinsAsleep_ = false;
    if (body_) body_->SetSleepingAllowed(allowed);
}

// Once in a world, SetAwake(false) also zeroes Box2D's own velocities; before that, the flag waits
// for addBody to use it.
void PhysicsBody::fallAsleep() {
    if (!sleepingAllowed_) return;
    velocity_ = {};
    angularVelocity_ = 0;
    if (body_) {
        body_->SetAwake(false);
    } else {
        joinsAsleep_ = true;
    }
}

bool PhysicsBody::isSleeping() const { return body_ && !body_->IsAwake(); }

void PhysicsBody::removeFromWorld() {
    // Set even outside a world, since this flag is what makes addBody refuse the body later.
    removed_ = true;
    if (world_) world_->removeBody(this);
}

Vec2 PhysicsBody::getWorldPosition() const {
    if (body_) return toPoints(body_->GetPosition());
    if (!host_) return offset_;
    const BodyHost* parent = host_->bodyHostParent();
    const Vec2 own = host_->bodyHostPosition();
    const Vec2 p = parent ? parent->bodyHostToWorld().apply(own) : own;
    // The offset is added after the parent's transform, so a parent scaled by 2 still shifts the
    // body by 5 points for an offset of 5.
    return p + offset_;
}

void PhysicsBody::captureSimulatedState() {
    if (!body_) return;
    velocity_ = getVelocity();
    angularVelocity_ = body_->GetAngularVelocity();
}

void PhysicsBody::refilter() {
    // Existing contacts are filtered again on the next step.
    if (!body_) return;
    // Refilter also touches the fixture's broad-phase proxies, so pairs the old masks turned away
    // are tried again.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Needs a live body_: the world calls it only for bodies in its list.
void PhysicsBody::clampToLimits() {
    if (velocityLimit_ > 0) {
        const b2Vec2 v = body_->GetLinearVelocity();
        const float limit = velocityLimit_ / PhysicsWorld::kPointsPerMetre;
        const float speedSquared = v.LengthSquared();
        // Scaling keeps the direction: a limit of 256 points/s is 2 m/s, so (3, 4) m/s, of length
        // 5, is multiplied by 0.4 to (1.2, 1.6). The root is taken only when over the limit.
        if (speedSquared > limit * limit) body_->SetLinearVelocity((limit / std::sqrt(speedSquared)) * v);
    }
    if (angularLimit_ >= 0) {
        const float w = body_->GetAngularVelocity();
        if (std::abs(w) > angularLimit_) body_->SetAngularVelocity(std::copysign(angularLimit_, w));
    }
}

}  // namespace eng
