// The special blast of the bomb item and of a revive: everything it reaches dies (the pass over
// the kinds is specialAoeUpdate); here it goes off.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/common/game_clock.h"

namespace {
constexpr float kBlastSlowMotion = 0.5f;
constexpr double kBlastLengthMs = 2000.0;
constexpr float kGrowSeconds = 1.8f;
constexpr float kCloudSeconds = 3.0f;
}  // namespace

void HelloWorld::special_explode(eng::Node* node) {
    // A hint card holds the game: no blast at all.
    if (tutorial.hintPause || !node) return;
    clock.nowMs = gameClockMs();
    playEffect("nuclear.wav");
    setTimeScale(kBlastSlowMotion);
    // The frame loop ends the blast with the special mode it shares, and restores normal speed.
    special.endTimeMs = clock.nowMs + kBlastLengthMs;
    special.on = true;
    special.blastActive = true;

    eng::Sprite& area = *arena.specialBlastArea;
    area.stopAllActions();
    area.setScale(scaleX_);
    area.setPosition(node->getPosition());
    area.runAction(eng::ScaleTo::create(kGrowSeconds, 2 * scaleX_));
    area.runAction(
        eng::Sequence::create({eng::DelayTime::create(kGrowSeconds),
                               eng::CallFuncN::create([this](eng::Node* n) { setInvisible(n); })}));

    auto cloud = eng::ParticleSystem::create("nuclear2.plist");
    cloud->setOpacity(100);
    cloud->setScale(scaleX_, scaleY_);
    cloud->setPosition(node->getPosition());
    layers.game->addChild(cloud, 3);
    cloud->runAction(
        eng::Sequence::create({eng::DelayTime::create(kCloudSeconds), eng::RemoveSelf::create()}));
}
