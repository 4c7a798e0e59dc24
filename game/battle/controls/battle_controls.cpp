// Touch steering, the start of the battle and the turning and speed operations. Keys, the d-pad and
// the sticks then steer through the very touch handlers a finger uses, so every rule of touch
// steering holds for them; Esc and the gamepad's Start pause the battle.
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/battle/weapons/weapon_switch_panel.h"
#include "game/common/game_clock.h"
#include "game/common/saturating_add.h"
#include "game/common/screen_registry.h"

using battle_geometry::facingMirrored;
using battle_geometry::facingRotation;

bool HelloWorld::onTouchBegan(const eng::Touch& touch) {
    input.touchStart = touch.location;
    return true;
}

void HelloWorld::onTouchMoved(const eng::Touch& touch) {
    if (!clock.battleRunning) return;
    if (special.firing) {
        aimSpecialBeam(touch);
        return;
    }
    clock.nowMs = gameClockMs();
    if (!(clock.nowMs > input.touchLockTime)) return;
    // A drag steers at the current speed; it neither speeds up nor thrusts.
    const eng::Vec2 from = podOnScreen(), to = touch.location;
    turnToFace(pod.pod.get(), from, to);
    setSpeed(input.podSpeed, from, to, pod.pod.get());
}

void HelloWorld::onTouchEnded(const eng::Touch& touch) {
    if (clock.gameOver) return;
    if (special.firing) {
        // Lifting the finger puts the beam away until the next drag; the pod does not move.
        if (clock.battleRunning) {
            if (special.beam) special.beam->setVisible(false);
            pod.pod->stopActionByTag(PodNodes::kSpecialTag);
            pod.pod->stopActionByTag(PodNodes::kControlsTag);
            runIdleAs(PodNodes::kControlsTag);
        }
        return;
    }
    clock.nowMs = gameClockMs();
    if (!(clock.nowMs > input.touchLockTime)) return;

    const eng::Vec2 from = podOnScreen(), to = touch.location;
    turnToFace(pod.pod.get(), from, to);
    moveTapMarker(to);

    auto thrust =
        eng::Animation::fromPrefix("pod" + std::to_string(progress.podVersion) + "_thrust", 4, 0.15f);
    pod.pod->stopActionByTag(PodNodes::kSpecialTag);
    pod.pod->stopActionByTag(PodNodes::kControlsTag);
    auto thrustThenIdle = eng::Sequence::create(
        {eng::Animate::create(thrust), eng::RepeatForever::create(eng::Animate::create(pod.idleAnimation))});
    thrustThenIdle->setTag(PodNodes::kControlsTag);
    pod.pod->runAction(thrustThenIdle);

    engineStart();
    hints.card->setVisible(false);
    resume_game();
    setSpeed(input.podSpeed, from, to, pod.pod.get());
}

void HelloWorld::moveTapMarker(eng::Vec2 location) {
    // The two markers take turns; taps whose markers overlap speed the pod up.
    eng::Sprite& first = *input.tapMarkers[0];
    eng::Sprite& second = *input.tapMarkers[1];
    if (input.tapMarkerToggle == 1) {
        first.setPosition(location);
        input.tapMarkerToggle = 2;
    } else {
        second.setPosition(location);
        input.tapMarkerToggle = 1;
    }
    if (first.getBoundingBox().intersectsRect(second.getBoundingBox())) {
        input.podSpeed += BattleInput::kSpeedStep;
    } else {
        input.podSpeed = BattleInput::kBaseSpeed;
    }
}

void HelloWorld::aimSpecialBeam(const eng::Touch& touch) {
    special.aimed = true;
    const eng::Vec2 target = layers.game->convertToNodeSpace(touch.location);
    const eng::Vec2 podAt = pod.pod->getPosition();
    if (eng::Sprite* beam = special.beam.get()) {
        beam->setVisible(true);
        beam->setAnchorPoint({0, 0.5f});
        // The beam reaches 0.55 of the window's diagonal from the pod.
        const eng::Vec2 reach =
            podAt + eng::Vec2{0.55f * arena.windowSize.width, 0.55f * arena.windowSize.height};
        special.beamRatio = beam->getContentSize().width / podAt.distance(reach);
        beam->setScale(1.0f / special.beamRatio, 2.0f * scaleX_);
        beam->setPosition(podAt);
        const float dx = target.x - podAt.x;
        beam->setRotation(facingRotation(dx, target.y - podAt.y));
        if (facingMirrored(dx)) {
            beam->setFlippedX(true);
            beam->setAnchorPoint({1, 0.5f});
        } else {
            beam->setFlippedX(false);
        }
    }
    rotate_sprite(pod.pod.get(), target);
    auto special3 = [this] {
        auto action = eng::RepeatForever::create(eng::Animate::create(pod.specialAnimation));
        action->setTag(PodNodes::kSpecialTag);
        // Restarted, not doubled: a second loop would fight the first for the pod's frame.
        pod.pod->stopActionByTag(PodNodes::kSpecialTag);
        pod.pod->runAction(action);
    };
    if (!pod.pod->getActionByTag(PodNodes::kSpecialTag)) {
        special3();
    } else if (pod.pod->getActionByTag(PodNodes::kControlsTag)) {
        pod.pod->stopActionByTag(PodNodes::kControlsTag);
        special3();
    }
}

void HelloWorld::engineStart() {
    if (clock.engineStarted) return;
    eng::Director::current()->audio().setBackgroundMusicVolume(0.25f);
    if (pod.pod->getActionByTag(PodNodes::kIdleTag)) pod.pod->stopActionByTag(PodNodes::kIdleTag);
    clock.engineStarted = true;
    clock.battleRunning = true;

    hud.gesture->stopAllActions();
    hud.gesture->setVisible(false);
    hud.movePrompt->stopAllActions();
    hud.movePrompt->setVisible(false);
    hud.highScoreLabel->setVisible(false);
    hud.zoneLabel->setVisible(true);
    hud.scoreLabel->setVisible(true);
    hud.monstersLabel->setVisible(true);

    progress.waveTarget =
        saturatingAdd(progress.waveTarget, saturatingAdd(progress.waveNumber, progress.waveNumber));
    progress.monstersRemaining = progress.waveTarget;
    hud.monstersLabel->setString("MONSTERS " + std::to_string(progress.monstersRemaining));

    hud.mainAmmoLabel->setVisible(true);
    hud.mainWeaponIcon->setVisible(true);
    if (weapons.slot2Filled()) {
        hud.secondaryAmmoLabel->setVisible(true);
        hud.secondaryWeaponIcon->setVisible(true);
    }
    arena.background->setColor(eng::colors::white);
    if (tutorial.tutorialDone) openItemsForBattle();
    hints.ammo->setVisible(false);
    hints.special->setVisible(false);
    hints.weapons->setVisible(false);

    scheduleUpdate();

    showWaveBanner();
    hud.objectiveLabel->setString("OBJECTIVE: REACH WAVE 10 AND BEAT THE BOSS WHO STOLE YOUR CHEESEBURGER!");
    hud.objectiveLabel->stopAllActions();
    hud.objectiveLabel->setOpacity(255);
    hud.objectiveLabel->runAction(eng::FadeTo::create(5.0f, 0));
}

void HelloWorld::setSpeed(float speed, eng::Vec2 from, eng::Vec2 to, eng::Node* sprite) {
    if (!sprite || !sprite->getPhysicsBody()) return;
    sprite->getPhysicsBody()->setVelocity(battle_geometry::velocityToward(speed, from, to));
}

void HelloWorld::rotate_sprite(eng::Node* node, eng::Vec2 point) {
    if (!node) return;
    turnToFace(node, node->getPosition(), point);
}

void HelloWorld::rotate_node(eng::Node* node, eng::Vec2 point) {
    if (!node) return;
    const eng::Vec2 d = point - node->getPosition();
    node->setRotation(facingRotation(d.x, d.y));
}

void HelloWorld::turnToFace(eng::Node* node, eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    node->setRotation(facingRotation(d.x, d.y));
    node->setFlippedX(facingMirrored(d.x));
}

eng::Vec2 HelloWorld::podOnScreen() const { return layers.game->convertToWorldSpace(pod.pod->getPosition()); }

void HelloWorld::runIdleAs(int tag) {
    auto idle = eng::RepeatForever::create(eng::Animate::create(pod.idleAnimation));
    idle->setTag(tag);
    // The pod runs one action per tag: an idle loop replaces whatever ran under its tag.
    pod.pod->stopActionByTag(tag);
    pod.pod->runAction(idle);
}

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
