#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/geometry.h"
#include "engine/physics/body_host.h"

class b2Body;

namespace eng {

class Node;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 1;
    float restitution = 0;
    float friction = 0;
};

// A circle body. It carries its owner node: the world moves the node after each step, and a
// node moved by the game moves its body before the next one. Masks follow the usual rules:
// two bodies collide when each one's category meets the other's collision mask, and a
// contact-begin is reported when either one's category meets the other's contact-test mask.
// Before either rule, two bodies are paired at all only when each one's pair group meets the
// other's pair mask: an unpaired couple never gets a contact, so it costs the broad phase nothing
// beyond finding it (many overlapping bodies that ignore each other stay cheap).
//
// Units: lengths and positions in points, velocities in points per second, angular velocity
// in radians per second (counter-clockwise positive). Physics never rotates the node: the game
// sets rotation itself, and a body whose angular limit is 0 never spins.
class PhysicsBody : public std::enable_shared_from_this<PhysicsBody> {
public:
    static std::shared_ptr<PhysicsBody> createCircle(float radius, PhysicsMaterial material = {},
                                                     Vec2 offset = {});
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    float getRadius() const { return radius_; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravity_; }

    void setVelocity(Vec2 v);
    Vec2 getVelocity() const;
    // The speed is clamped to the limit around every step; 0 (or less) means no limit.
    void setVelocityLimit(float limit);
    float getVelocityLimit() const { return velocityLimit_; }
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    // |angular velocity| is clamped to the limit around every step; 0 = never spins, negative = no limit.
    void setAngularVelocityLimit(float limit);
    float getAngularVelocityLimit() const { return angularLimit_; }

    void setCategoryBitmask(uint32_t mask);
    uint32_t getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t mask);
    uint32_t getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(uint32_t mask);
    uint32_t getContactTestBitmask() const { return contactTest_; }
    // Both default to every bit: all bodies are paired.
    void setPairGroupBitmask(uint32_t group);
    uint32_t getPairGroupBitmask() const { return pairGroup_; }
    void setPairMask(uint32_t mask);
    uint32_t getPairMask() const { return pairMask_; }

    // A body allowed to sleep is left out of the world's steps once it has held still for half a
    // second (under about a point and a quarter a second, any slower drift stopped), until a body
    // touching it moves or a velocity is set on it; moving its node still moves it. Off by default:
    // for the many short-lived bodies that mostly rest (debris), whose solving is most of a
    // crowded step.
    void setSleepingAllowed(bool allowed);
    bool isSleepingAllowed() const { return sleepingAllowed_; }
    // Puts a body allowed to sleep to sleep now (or as it joins a world), without its half second
    // of stillness: for a body made at rest, such as a piece of debris that only its node moves.
    // Its velocity is dropped; it wakes as any sleeping body does.
    void fallAsleep();
    // Whether the world is leaving it out of its steps now; false while not in a world.
    bool isSleeping() const;

    // A disabled body stays in its world but neither moves nor touches anything.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Takes the body out of its world for good; the node keeps it but it no longer simulates.
    void removeFromWorld();
    bool isInWorld() const { return world_ != nullptr; }
    bool isRemoved() const { return removed_; }

    // Where the body's centre is, in world points (the node's world position plus the offset
    // while the body is not in a world).
    Vec2 getWorldPosition() const;

private:
    PhysicsBody() = default;
    friend class PhysicsWorld;
    friend class Node;

    // Velocity state is copied here when the body leaves a world, so it survives a re-add.
    // The node it is attached to, and the same node as physics reads it; both null when detached.
    void attachTo(Node* node, BodyHost* host) {
        node_ = node;
        host_ = host;
    }
    void captureSimulatedState();
    void refilter();
    // Called for every body twice a step; most bodies have no limit, so the check is inline.
    void clampVelocities() {
        if (velocityLimit_ > 0 || angularLimit_ >= 0) clampToLimits();
    }
    void clampToLimits();

    Node* node_ = nullptr;
    BodyHost* host_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool removed_ = false;

    float radius_ = 0;
    Vec2 offset_;
    PhysicsMaterial material_;
    bool dynamic_ = true;
    bool gravity_ = true;
    bool enabled_ = true;
    bool sleepingAllowed_ = false;
    bool joinsAsleep_ = false;  // fallAsleep() before joining a world
    Vec2 velocity_;             // kept while the body is not in a world yet
    float angularVelocity_ = 0;
    float velocityLimit_ = 0;  // 0 = no limit
    float angularLimit_ = -1;  // negative = no limit
    uint32_t category_ = 0xFFFFFFFFu;
    uint32_t collision_ = 0xFFFFFFFFu;
    uint32_t contactTest_ = 0;
    uint32_t pairGroup_ = 0xFFFFFFFFu;
    uint32_t pairMask_ = 0xFFFFFFFFu;
    Vec2 lastSyncedWorldPosition_;
    size_t worldIndex_ = 0;  // slot in the world's body list
};

}  // namespace eng
