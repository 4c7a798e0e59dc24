// Keys, the d-pad and the sticks steer through the very touch handlers a finger uses, so every rule
// of touch steering holds for them; Esc and the gamepad's Start pause the battle.
#include <memory>

#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/menu.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/special_laser_state.h"
#include "game/battle/weapons/weapon_switch_panel.h"
#include "game/common/screen_registry.h"

namespace {
constexpr int kPauseZ = 1000;  // over the battle and its HUD
}

void HelloWorld::registerKeyListener() {
    auto keys = std::make_shared<eng::KeyListener>();
    // The battle's keys steer before any of its menus could walk with them.
    keys->priority = 1;
    keys->onKeyDown = [this](eng::Key key) { return onKeyDown(key); };
    keys->onKeyUp = [this](eng::Key key) { return onKeyUp(key); };
    keys->onStick = [this](eng::Stick stick, eng::Vec2 at) { return onStick(stick, at); };
    addKeyListener(keys);
}

bool HelloWorld::onKeyDown(eng::Key key) {
    if (key == eng::Key::Escape || key == eng::Key::PadStart) {
        openPause();
        return true;
    }
    if (key == eng::Key::Tab || key == eng::Key::Q || key == eng::Key::PadY) {
        // The key stands for a tap on the panel, so it works only while the panel takes taps.
        if (weaponPanel.menu && weaponPanel.menu->isEnabled()) switchWeaponInGame();
        return true;
    }
    if (const unsigned bit = KeySteering::bitOf(key)) {
        // With the continue offer or a result up there is nothing to steer: the arrows walk its
        // buttons.
        if (endOfRunShowing()) return false;
        keySteering.held |= bit;
        steerByKeys();
        return true;
    }
    return false;
}

bool HelloWorld::endOfRunShowing() const { return clock.gameOver || endOfRun.resultShown; }

bool HelloWorld::onKeyUp(eng::Key key) {
    if (const unsigned bit = KeySteering::bitOf(key)) {
        keySteering.held &= ~bit;
        if (endOfRunShowing()) return false;
        steerByKeys();
        return true;
    }
    return false;
}

bool HelloWorld::onStick(eng::Stick stick, eng::Vec2 at) {
    (stick == eng::Stick::Left ? keySteering.leftStick : keySteering.rightStick) = at;
    steerByKeys();
    return true;
}

eng::Vec2 HelloWorld::keyDirection() const {
    // While the laser is on, the right stick aims it; otherwise it does nothing.
    if (special.firing) {
        if (const eng::Vec2 aim = KeySteering::stickDirection(keySteering.rightStick); aim != eng::Vec2{})
            return aim;
    }
    if (const eng::Vec2 stick = KeySteering::stickDirection(keySteering.leftStick); stick != eng::Vec2{})
        return stick;
    return keySteering.keysDirection();
}

void HelloWorld::steerByKeys() {
    const eng::Vec2 before = keySteering.direction, after = keyDirection();
    if (after == before) return;
    keySteering.direction = after;
    // The touch a finger would make: a point in the held direction, a fixed reach from the pod.
    eng::Touch touch;
    touch.location = podOnScreen() + after * (KeySteering::kReachOfHeight * arena.windowSize.height);
    touch.startLocation = touch.location;
    touch.previousLocation = touch.location;
    if (after == eng::Vec2{}) {
        // Letting go is lifting the finger, which only matters while the laser is aimed.
        if (special.firing) onTouchEnded(touch);
        return;
    }
    // Pressing from rest is a tap (its speed rule included); turning while held is a drag, which
    // aims the laser while it is on.
    if (before == eng::Vec2{} && !special.firing) {
        onTouchEnded(touch);
    } else {
        onTouchMoved(touch);
    }
}

void HelloWorld::openPause() {
    eng::Node* scene = getScene();
    if (pauseState.isOpen() || !scene) return;
    // The ups of keys held now go to the overlay; the battle starts from rest when it resumes.
    keySteering.release();
    pauseState.overlay =
        PauseOverlay::create(arena.windowSize, scaleX_, {[this] { closePause(); }, [this] { quitToMap(); }});
    if (!pauseState.overlay) return;
    scene->addChild(pauseState.overlay, kPauseZ);
    pauseState.freeze = std::make_unique<eng::SubtreeFreeze>(*this);
}

void HelloWorld::closePause() {
    if (!pauseState.isOpen()) return;
    pauseState.freeze.reset();
    auto overlay = std::move(pauseState.overlay);  // it may be removed from inside its own menu
    if (eng::Node* parent = overlay->getParent()) parent->removeChild(overlay.get());
}

void HelloWorld::quitToMap() {
    if (!pauseState.isOpen()) return;
    // The battle stays frozen until it is gone; a second press must not ask for a second map.
    pauseState.overlay->menu()->setEnabled(false);
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}
