#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/geometry.h"

class b2World;

namespace eng {

class Node;
class PhysicsBody;

struct PhysicsContact {
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
    Node* nodeA;
    Node* nodeB;
};

// One world per scene, over Box2D. Bodies join when their node enters the scene. Contacts
// found during a step are delivered after it, outside the library's lock, so the callback may
// disable or remove bodies, or remove nodes; a contact whose body was removed or disabled
// meanwhile is dropped.
//
// Units: points, points per second, radians per second. Box2D runs in metres
// (kPointsPerMetre points each). The default gravity is (0, -98) points/s^2; bodies with gravity
// disabled ignore it.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec2 g);
    Vec2 getGravity() const;
    // The callback's result is kept for compatibility with listeners that veto; it is ignored.
    void setContactBeginCallback(std::function<bool(PhysicsContact&)> callback);

    // Joins a body at its node's current world position. A body removed with removeFromWorld,
    // or already in this world, is ignored; a body in another world moves over.
    void addBody(PhysicsBody* body);
    // Takes a body out of this world without marking it removed, so it may be added again.
    void removeBody(PhysicsBody* body);
    size_t bodyCount() const { return bodies_.size(); }

    // Moves bodies whose nodes the game moved, steps, writes positions back to the nodes,
    // enforces velocity limits and delivers contacts. Does nothing for dt <= 0 or when called
    // from inside the contact callback.
    void step(float dt);
    // A paused world does not step at all: bodies keep their velocities for when it goes on.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    // Points per Box2D metre.
    // Box2D's broad phase pads every box by a fixed 0.1 m: at 128 points a metre that is 12.8
    // points, so a monster chasing at a few points a frame is re-filed every few frames instead of
    // every frame, and bodies of 20 to 150 points stay in the library's comfortable 0.1 to 10 m.
    static constexpr float kPointsPerMetre = 128.0f;
    // Loose circles with no gravity, stacking or joints settle within these (docs/engine.md).
    static constexpr int kVelocityIterations = 4;
    static constexpr int kPositionIterations = 2;

private:
    class ContactCollector;
    using ContactCallback = std::function<bool(PhysicsContact&)>;

    // Asks for the memory of the bodies the pass over bodies_ reaches next.
    void fetchAhead(size_t i) const;
    void syncBodiesFromNodes();
    void syncNodesFromBodies();
    void deliverContacts();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactCollector> collector_;
    std::vector<PhysicsBody*> bodies_;
    // Shared so a callback that replaces itself keeps running to its end.
    std::shared_ptr<const ContactCallback> onContactBegin_;
    // Expires with the world, so delivery notices a callback that destroyed it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    bool delivering_ = false;
    bool paused_ = false;
};

}  // namespace eng
