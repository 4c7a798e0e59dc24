// Frame passes of the special laser: its countdown, its end and the aiming practice.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/arena.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/special/special_laser.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr double kSecondMs = 1000.0;
constexpr double kSpecialSoundEveryMs = 6000.0;
// Compared before counting: five ticks bring the count from 0 to 5, and the sixth marks the
// practice as learned.
constexpr int kAimingSecondsToLearn = 5;
}  // namespace

// Undoes what switchSpecialLaserOn changed. The end time must be passed, not just reached: a 5000
// ms special begun at 20000 ends on the first frame after 25000.
void SpecialLaser::endSpecialLaserWhenDue(double now) {
    SpecialLaserState& special = state;
    const PodNodes& pod = *stage_.pod;
    if (!special.on || !(now > special.endTimeMs)) return;
    stage_.arena->background->setOpacity(255);
    special.on = false;
    // gauge_update returns early while this is set, so the gauge cannot redraw or start another
    // special until it is cleared.
    special.firing = false;
    special.blastActive = false;
    special.countdown = stage_.tutorial->specialTutorialDone ? SpecialLaserState::kCountdown
                                                             : SpecialLaserState::kFirstCountdown;
    stage_.hud->specialCountdownLabel->setVisible(false);
    stage_.hud->specialPrompt->setVisible(false);
    if (special.beam) special.beam->setVisible(false);
    // Empties the gauge, and has to come before the redraw: with a span of 80 the charge becomes
    // -80, and the shade's scale becomes minus the full fill scale, covering the whole bar.
    special.charge = -static_cast<int>(special.chargeSpan);
    coverUnchargedGauge();
    // The idle loop is restarted only if the special animation was still there to stop.
    if (pod.pod->getActionByTag(PodNodes::kSpecialTag)) {
        pod.pod->stopActionByTag(PodNodes::kSpecialTag);
        hooks_.idlePod();
    }
    hooks_.timeScale(1.0f);
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity(special.savedPodVelocity);
}

void SpecialLaser::countAimingPractice(double now) {
    SpecialLaserState& special = state;
    // Counts from the first drag of the beam, whether or not the special laser is still on.
    if (stage_.tutorial->specialTutorialDone || !special.aimed) return;
    if (!(now > special.nextAimingTickMs)) return;
    special.nextAimingTickMs = now + kSecondMs;
    if (special.aimingSeconds < kAimingSecondsToLearn) {
        ++special.aimingSeconds;
    } else {
        stage_.tutorial->specialTutorialDone = true;
        hooks_.store.keepBool(keys::kTutorialSpecialLaser, true);
    }
}

void SpecialLaser::countDownSpecialLaser(double now) {
    SpecialLaserState& special = state;
    if (!special.firing) return;
    // The next step is timed from this frame, so a late frame delays later steps instead of
    // skipping numbers. A five-second special shows SPECIAL first, then 4.
    if (now > special.nextCountdownStepMs) {
        special.nextCountdownStepMs = now + kSecondMs;
        --special.countdown;
        stage_.hud->specialCountdownLabel->setString(std::to_string(special.countdown));
    }
    hooks_.beamHits();
    // The sound's time carries over between specials, so one begun within six seconds of the last
    // sound stays silent until that time has passed.
    if (now > special.nextSoundMs) {
        special.nextSoundMs = now + kSpecialSoundEveryMs;
        hooks_.sound("specialLaser.wav");
    }
}
