#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/geometry.h"

namespace eng {

class Node;

// Keyboard keys and gamepad buttons, named for what is printed on them, not for what a game does
// with them. The gamepad's d-pad has buttons of its own, apart from the arrow keys.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Q,
    E,
    Tab,
    Space,
    Enter,
    Escape,
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadBack,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftShoulder,
    PadRightShoulder,
};

// A gamepad's analogue sticks; a position is (x, y) in [-1, 1] each, y up, (0, 0) at rest.
enum class Stick { Left, Right };

// Names as scripts write them, matched without regard to case: keys ("Left", "Enter", "W") and,
// apart from them, gamepad buttons ("A", "Start", "Up" for the d-pad).
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
std::optional<Key> padButtonFromName(std::string_view name);
bool isPadButton(Key key);

// Hears keys, gamepad buttons and sticks. A handler returning true takes the event: the listeners
// after it do not hear it. Listeners are asked by priority (higher first), then in reverse drawing
// order (the last drawn first), as touches are; a paused or detached owner hears nothing.
class KeyListener {
public:
    std::function<bool(Key)> onKeyDown;
    std::function<bool(Key)> onKeyUp;
    std::function<bool(Stick, Vec2)> onStick;
    int priority = 0;
    bool enabled = true;

    Node* owner() const { return owner_; }

private:
    friend class Node;
    Node* owner_ = nullptr;
};

}  // namespace eng
