#pragma once

#include <functional>

#include "engine/math/geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // window points, origin at the bottom left
    Vec2 startLocation;  // where it began
    Vec2 previousLocation;
};

// A one-by-one touch listener. `onBegan` returning true claims the touch: its moves, end and
// cancel then go to this listener only. A swallowing listener that claims a touch hides it
// from the listeners beneath.
class TouchListener {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;

    Node* owner() const { return owner_; }

private:
    friend class Node;
    Node* owner_ = nullptr;
};

}  // namespace eng
