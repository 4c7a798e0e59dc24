// The pod's death.
#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/pod_nodes.h"

namespace {
// Battle time before the offer; at the dying pod's half speed it is twice as long on the stage_.clock->
constexpr float kOfferDelaySeconds = 1.5f;
}  // namespace

void RunContinues::gameover(const std::string& cause) {
    // A touch while the pod is invulnerable (just revived) or already dead is harmless.
    if (!stage_.clock->battleRunning || !stage_.clock->vulnerable) return;
    stage_.clock->gameOver = true;
    stage_.clock->deathCause = cause;
    hooks_.sound("gameover.wav");
    stage_.clock->battleRunning = false;
    stage_.clock->engineStarted = false;

    stage_.pod->pod->stopAllActions();
    const std::string podName = "pod" + std::to_string(stage_.progress->podVersion);
    stage_.pod->pod->runAction(eng::Animate::create(eng::Animation::fromPrefix(podName + "_death", 8, 0.1f)));

    eng::Director::current()->audio().setBackgroundMusicVolume(0.5f);
    hooks_.timeScale(0.5f);
    stage_.view.screen->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kOfferDelaySeconds), eng::CallFunc::create([this] { continueCrystals(); })}));
}
