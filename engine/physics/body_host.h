#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace eng {

// What a body is attached to, as physics sees it: a position in its parent's space, the parent's
// transform to world space, and a way to keep it alive through a contact call. The scene graph's
// node is the one host; physics reads nothing else of it, so the node tree can depend on physics
// and not the other way round.
class BodyHost {
public:
    virtual Vec2 bodyHostPosition() const = 0;
    virtual void moveBodyHost(Vec2 positionInParent) = 0;
    // Null for a host at the root of its tree.
    virtual const BodyHost* bodyHostParent() const = 0;
    virtual Transform bodyHostToWorld() const = 0;
    // A host that carries others: moving it moves them, so a cached parent transform is stale.
    virtual bool bodyHostCarriesOthers() const = 0;
    // Shares the host's ownership while a contact is delivered; null once it is being destroyed.
    virtual std::shared_ptr<const void> keepBodyHostAlive() const = 0;

protected:
    ~BodyHost() = default;
};

}  // namespace eng
