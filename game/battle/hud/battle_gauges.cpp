// The special gauge (which switches the special laser on when full) and the boss gauge.
#include <algorithm>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/hello_world.h"

namespace {
constexpr float kSpecialSlowMotion = 0.25f;
}

void HelloWorld::gauge_update() {
    if (special.firing) return;
    specialGauge.shade->stopAllActions();
    specialGauge.fill->stopAllActions();
    if (special.charge < SpecialLaserState::kCharged) {
        coverUnchargedGauge();
    } else {
        switchSpecialLaserOn();
    }
}

void HelloWorld::coverUnchargedGauge() {
    // A negative horizontal scale: the shade, anchored at the fill's right end, covers the
    // uncharged share of the bar from the right (all of it at -span, none at 0).
    specialGauge.shade->setScale(special.fillScale / special.chargeSpan * static_cast<float>(special.charge),
                                 specialGauge.fill->getScaleY());
}

void HelloWorld::switchSpecialLaserOn() {
    arena.background->setOpacity(100);
    hud.specialCountdownLabel->setString("SPECIAL");
    hud.specialCountdownLabel->setTextColor(eng::colors::red);
    setTimeScale(kSpecialSlowMotion);
    // Until aiming has been practised the special laser lasts twice as long.
    const bool practised = tutorial.specialTutorialDone;
    const int lengthMs = practised ? SpecialLaserState::kLengthMs : SpecialLaserState::kFirstLengthMs;
    special.countdown = practised ? SpecialLaserState::kCountdown : SpecialLaserState::kFirstCountdown;
    special.endTimeMs = clock.nowMs + lengthMs;
    special.on = true;
    special.firing = true;
    special.nextCountdownStepMs = clock.nowMs + 1000.0;
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) {
        special.savedPodVelocity = body->getVelocity();
        body->setVelocity({0, 0});
    }
    hud.specialCountdownLabel->setVisible(true);
    hud.specialPrompt->setVisible(true);
}

void HelloWorld::boss_HP_update() {
    const float shown = std::min(bossGauge.hitPoints, bossGauge.maxHitPoints);
    bossGauge.fill->setScaleX(bossGauge.fillScale / bossGauge.maxHitPoints * shown);
}
