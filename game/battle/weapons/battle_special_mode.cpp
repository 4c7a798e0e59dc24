// Frame passes of the special laser: its countdown, its end and the aiming practice.
#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_hits.h"
#include "game/progress/progress_keys.h"

namespace {
// Runs the special laser's per-frame work against the battle clock. While it fires,
// countDownSpecialLaser steps the label, runs the hits and repeats the sound;
// endSpecialLaserWhenDue clears the shared state, which also stops that pass. The number shown
// doesn't end the laser: endTimeMs does. Aiming practice is counted apart and can outlast it.
constexpr double kSecondMs = 1000.0;
constexpr double kSpecialSoundEveryMs = 6000.0;
constexpr int kAimingSecondsToLearn = 5;
}  // namespace

void HelloWorld::endSpecialLaserWhenDue() {
    if (!special.on || !(clock.nowMs > special.endTimeMs)) return;
    arena.background->setOpacity(255);
    special.on = false;
    special.firing = false;
    special.blastActive = false;
    special.countdown =
        tutorial.specialTutorialDone ? SpecialLaserState::kCountdown : SpecialLaserState::kFirstCountdown;
    hud.specialCountdownLabel->setVisible(false);
    hud.specialPrompt->setVisible(false);
    if (special.beam) special.beam->setVisible(false);
    // The cast drops the fraction before the sign changes: a span of 30.5 gives -30.
    special.charge = -static_cast<int>(special.chargeSpan);
    coverUnchargedGauge();
    // Idling restarts only if the special action was still running; otherwise the pod's current
    // actions are left alone.
    if (pod.pod->getActionByTag(PodNodes::kSpecialTag)) {
        pod.pod->stopActionByTag(PodNodes::kSpecialTag);
        runIdleAs(PodNodes::kControlsTag);
    }
    setTimeScale(1.0f);
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity(special.savedPodVelocity);
}

void HelloWorld::countAimingPractice() {
    // Counts from the first drag of the beam, whether or not the special laser is still on.
    if (tutorial.specialTutorialDone || !special.aimed) return;
    if (!(clock.nowMs > special.nextAimingTickMs)) return;
    special.nextAimingTickMs = clock.nowMs + kSecondMs;
    // From 0, five ticks raise the count to 5 and a sixth stores the tutorial as done, about five
    // seconds after the first. The check at the top then prevents further writes.
    if (special.aimingSeconds < kAimingSecondsToLearn) {
        ++special.aimingSeconds;
    } else {
        tutorial.specialTutorialDone = true;
        storeBool(keys::kTutorialSpecialLaser, true);
        commitStore();
    }
}

void HelloWorld::countDownSpecialLaser() {
    if (!special.firing) return;
    if (clock.nowMs > special.nextCountdownStepMs) {
        // Measured from now, not from the missed due time, so a long frame costs one step, not
        // several.
        special.nextCountdownStepMs = clock.nowMs + kSecondMs;
        --special.countdown;
        hud.specialCountdownLabel->setString(std::to_string(special.countdown));
    }
    hits->runSpecialLaserHits();
    if (clock.nowMs > special.nextSoundMs) {
        special.nextSoundMs = clock.nowMs + kSpecialSoundEveryMs;
        playEffect("specialLaser.wav");
    }
}
