// The pod's death.
#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

namespace {
// Battle time before the offer; at the dying pod's half speed it is twice as long on the clock.
constexpr float kOfferDelaySeconds = 1.5f;
}  // namespace

void HelloWorld::gameover(const std::string& cause) {
    // A touch while the pod is invulnerable (just revived) or already dead is harmless.
    if (!clock.battleRunning || !clock.vulnerable) return;
    clock.gameOver = true;
    clock.deathCause = cause;
    playEffect("gameover.wav");
    clock.battleRunning = false;
    clock.engineStarted = false;

    pod.pod->stopAllActions();
    const std::string podName = "pod" + std::to_string(progress.podVersion);
    pod.pod->runAction(eng::Animate::create(eng::Animation::fromPrefix(podName + "_death", 8, 0.1f)));

    eng::Director::current()->audio().setBackgroundMusicVolume(0.5f);
    setTimeScale(0.5f);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kOfferDelaySeconds), eng::CallFunc::create([this] { continueCrystals(); })}));
}
