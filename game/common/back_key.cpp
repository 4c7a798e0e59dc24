/*
 * Attaches a key listener to a screen that runs the given callback on Escape or PadB and returns
 * false for other keys.
 */
#include "game/common/back_key.h"

#include <memory>

#include "engine/core/input/keys.h"
#include "engine/core/nodes/node.h"

void addBackKey(eng::Node& screen, std::function<void()> back) {
    auto listener = std::make_shared<eng::KeyListener>();
    listener->onKeyDown = [back = std::move(back)](eng::Key key) {
        if (key != eng::Key::Escape && key != eng::Key::PadB) return false;
        back();
        return true;
    };
    screen.addKeyListener(listener);
}
