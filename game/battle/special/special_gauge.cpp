// The special gauge, which switches the special laser on when full.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/arena.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/special/special_laser.h"

namespace {
constexpr float kSpecialSlowMotion = 0.25f;
}

void SpecialLaser::gauge_update(double now) {
    if (state.firing) return;
    stage_.gauge->shade->stopAllActions();
    stage_.gauge->fill->stopAllActions();
    if (state.charge < SpecialLaserState::kCharged) {
        coverUnchargedGauge();
    } else {
        switchSpecialLaserOn(now);
    }
}

void SpecialLaser::coverUnchargedGauge() {
    // A negative horizontal scale: the shade, anchored at the fill's right end, covers the
    // uncharged share of the bar from the right (all of it at -span, none at 0).
    stage_.gauge->shade->setScale(state.fillScale / state.chargeSpan * static_cast<float>(state.charge),
                                  stage_.gauge->fill->getScaleY());
}

void SpecialLaser::switchSpecialLaserOn(double now) {
    SpecialLaserState& special = state;
    const HudNodes& hud = *stage_.hud;
    stage_.arena->background->setOpacity(100);
    hud.specialCountdownLabel->setString("SPECIAL");
    hud.specialCountdownLabel->setTextColor(eng::colors::red);
    hooks_.timeScale(kSpecialSlowMotion);
    // Until aiming has been practised the special laser lasts twice as long.
    const bool practised = stage_.tutorial->specialTutorialDone;
    const int lengthMs = practised ? SpecialLaserState::kLengthMs : SpecialLaserState::kFirstLengthMs;
    special.countdown = practised ? SpecialLaserState::kCountdown : SpecialLaserState::kFirstCountdown;
    special.endTimeMs = now + lengthMs;
    special.on = true;
    special.firing = true;
    special.nextCountdownStepMs = now + 1000.0;
    if (eng::PhysicsBody* body = stage_.pod->pod->getPhysicsBody()) {
        special.savedPodVelocity = body->getVelocity();
        body->setVelocity({0, 0});
    }
    hud.specialCountdownLabel->setVisible(true);
    hud.specialPrompt->setVisible(true);
}
