#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include <cassert>
#include <cmath>

#include "engine/physics/box2d_units.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact_collector.h"

namespace eng {

namespace {

constexpr Vec2 kDefaultGravity{0, -98};

// Converts between a host's parent space and world space. Bodies mostly share a parent (the
// game layer), so the parent's world transform is computed once for a run of them.
class ParentSpace {
public:
    Vec2 toWorld(const BodyHost& host) {
        const BodyHost* parent = host.bodyHostParent();
        if (!parent) return host.bodyHostPosition();
        use(parent);
        return toWorld_.apply(host.bodyHostPosition());
    }

    Vec2 toParent(const BodyHost& host, Vec2 world) {
        const BodyHost* parent = host.bodyHostParent();
        if (!parent) return world;
        use(parent);
        if (!toParentValid_) {
            toParent_ = toWorld_.inverse();
            toParentValid_ = true;
        }
        return toParent_.apply(world);
    }

    // Called after moving a node that might be the cached parent or one of its ancestors.
    void invalidate() { parent_ = nullptr; }

private:
    void use(const BodyHost* parent) {
        if (parent == parent_) return;
        parent_ = parent;
        toWorld_ = parent->bodyHostToWorld();
        toParentValid_ = false;
    }

    const BodyHost* parent_ = nullptr;
    Transform toWorld_;
    Transform toParent_;
    bool toParentValid_ = false;
};

// The body passes walk bodies, their hosts (nodes) and Box2D's bodies spread over the heap: asking for the
// memory of the bodies a few places ahead lets those cache misses overlap.
constexpr size_t kFetchAhead = 8;
constexpr size_t kFetchPartsAhead = 4;

void fetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace

void PhysicsWorld::fetchAhead(size_t i) const {
    if (i + kFetchAhead < bodies_.size()) fetch(bodies_[i + kFetchAhead]);
    if (i + kFetchPartsAhead < bodies_.size()) {
        const PhysicsBody* near = bodies_[i + kFetchPartsAhead];
        fetch(near->host_);
        fetch(near->body_);
    }
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(toMetres(kDefaultGravity))),
      collector_(std::make_unique<ContactCollector>()) {
    world_->SetContactFilter(collector_.get());
    world_->SetContactListener(collector_.get());
    // Only bodies that ask for it sleep (PhysicsBody::setSleepingAllowed); the rest never do.
    world_->SetAllowSleeping(true);
    // Every body is a circle under its own speed limit, with no thin walls to tunnel through:
    // the time-of-impact pass would only cost time.
    world_->SetContinuousPhysics(false);
    // Nothing applies forces (bodies move by the velocities the game sets), so the per-step pass
    // zeroing every body's force would only clear zeros.
    world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies may outlive the world (their nodes do): leave them detached with their state.
    for (PhysicsBody* body : bodies_) {
        body->captureSimulatedState();
        body->body_ = nullptr;
        body->world_ = nullptr;
    }
    bodies_.clear();
    world_.reset();  // before the collector it calls back into
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toMetres(g)); }

Vec2 PhysicsWorld::getGravity() const { return toPoints(world_->GetGravity()); }

void PhysicsWorld::setContactBeginCallback(std::function<bool(PhysicsContact&)> callback) {
    onContactBegin_ = callback ? std::make_shared<const ContactCallback>(std::move(callback)) : nullptr;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->removed_ || body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    assert(!world_->IsLocked() && "bodies join between steps");

    const Vec2 position = body->getWorldPosition();
    b2BodyDef def;
    def.type = body->dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = toMetres(position);
    def.linearVelocity = toMetres(body->velocity_);
    def.angularVelocity = body->angularVelocity_;
    // Setting a velocity wakes a sleeping body, so one the game sets always takes effect.
    def.allowSleep = body->sleepingAllowed_;
    def.awake = !(body->sleepingAllowed_ && body->joinsAsleep_);
    body->joinsAsleep_ = false;
    def.fixedRotation = body->angularLimit_ == 0;
    def.bullet = false;
    def.enabled = body->enabled_;
    def.gravityScale = body->gravity_ ? 1.0f : 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    b2Body* b2body = world_->CreateBody(&def);

    // The radius is in the node's own space, like its picture: it grows with the node's scale
    // in the world at the moment the body joins.
    float worldScale = 1.0f;
    if (const BodyHost* host = body->host_) {
        const Transform t = host->bodyHostToWorld();
        worldScale = std::sqrt(t.a * t.a + t.b * t.b);
    }
    b2CircleShape circle;
    circle.m_radius = body->radius_ * worldScale / kPointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = body->material_.density;
    fixture.restitution = body->material_.restitution;
    fixture.friction = body->material_.friction;
    b2body->CreateFixture(&fixture);

    body->body_ = b2body;
    body->world_ = this;
    body->worldIndex_ = bodies_.size();
    body->lastSyncedWorldPosition_ = position;
    bodies_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    assert(!world_->IsLocked() && "bodies leave between steps");
    body->captureSimulatedState();
    collector_->forget(body);
    world_->DestroyBody(body->body_);
    body->body_ = nullptr;
    body->world_ = nullptr;

    // Swap with the last so removal stays O(1).
    PhysicsBody* last = bodies_.back();
    bodies_[body->worldIndex_] = last;
    last->worldIndex_ = body->worldIndex_;
    bodies_.pop_back();
}

void PhysicsWorld::step(float dt) {
    if (paused_ || dt <= 0 || delivering_ || world_->IsLocked()) return;
    syncBodiesFromNodes();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    syncNodesFromBodies();
    deliverContacts();
}

void PhysicsWorld::syncBodiesFromNodes() {
    ParentSpace space;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        fetchAhead(i);
        PhysicsBody* body = bodies_[i];
        if (body->host_) {
            const Vec2 position = space.toWorld(*body->host_) + body->offset_;
            if (position != body->lastSyncedWorldPosition_) {
                body->body_->SetTransform(toMetres(position), body->body_->GetAngle());
                body->lastSyncedWorldPosition_ = position;
            }
        }
        if (body->dynamic_) body->clampVelocities();
    }
}

void PhysicsWorld::syncNodesFromBodies() {
    ParentSpace space;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        fetchAhead(i);
        PhysicsBody* body = bodies_[i];
        if (!body->dynamic_) continue;
        body->clampVelocities();
        BodyHost* host = body->host_;
        if (!host) continue;
        // Points and metres differ by a power of two, so a body that did not move reads back
        // exactly where it was put, and its node is left untouched.
        const Vec2 position = toPoints(body->body_->GetPosition());
        if (position == body->lastSyncedWorldPosition_) continue;
        host->moveBodyHost(space.toParent(*host, position - body->offset_));
        body->lastSyncedWorldPosition_ = space.toWorld(*host) + body->offset_;
        if (host->bodyHostCarriesOthers()) space.invalidate();
    }
}

void PhysicsWorld::deliverContacts() {
    auto& queue = collector_->begun();
    if (queue.empty()) return;
    const std::weak_ptr<char> alive = alive_;
    delivering_ = true;
    // The callback may remove bodies and nodes: removal blanks queued entries in place, so the
    // queue neither grows nor shrinks while it is walked.
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied so a callback that replaces or clears itself finishes its own call.
        const std::shared_ptr<const ContactCallback> callback = onContactBegin_;
        if (!callback) break;
        auto [a, b] = queue[i];
        if (!a || !b) continue;
        if (a->world_ != this || b->world_ != this || !a->enabled_ || !b->enabled_) continue;
        // Keep both sides alive through the call even if the callback drops them from the tree.
        const std::shared_ptr<PhysicsBody> holdA = a->weak_from_this().lock();
        const std::shared_ptr<PhysicsBody> holdB = b->weak_from_this().lock();
        const std::shared_ptr<const void> hostA = a->host_ ? a->host_->keepBodyHostAlive() : nullptr;
        const std::shared_ptr<const void> hostB = b->host_ ? b->host_->keepBodyHostAlive() : nullptr;
        PhysicsContact contact{a, b, a->node_, b->node_};
        (*callback)(contact);
        if (alive.expired()) return;  // the callback tore down the world's owner
    }
    queue.clear();
    delivering_ = false;
}

}  // namespace eng

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D times every step, and every island of it, for a profile the engine never reads. With
// sleeping off every free body is its own island, so a battle of 1,000 monsters read the clock
// about 7,000 times a step: a sixth of a headless battle's time. The shared library calls its
// timer through the dynamic linker, so these definitions take its place: the profile reads zero.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
