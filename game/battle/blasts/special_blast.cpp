// The special blast of the bomb item and of a revive: everything it reaches dies (the pass over
// the kinds is specialAoeUpdate); here it goes off, and the bomb flies to where it does.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/special_laser_state.h"
#include "game/common/game_clock.h"

namespace {
constexpr float kBlastSlowMotion = 0.5f;
constexpr double kBlastLengthMs = 2000.0;
constexpr float kGrowSeconds = 1.8f;
constexpr float kCloudSeconds = 3.0f;
constexpr float kBombFlightSeconds = 0.5f;
constexpr float kBombTurnSeconds = 4.0f;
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

void HelloWorld::dropBomb() {
    const eng::Vec2 from = pod.pod->getPosition();
    const float podHeight = pod.pod->getBoundingBox().size.height;
    // Up from the pod, unless the pod is so high in the arena that the bomb would leave it.
    const bool podNearTop = from.y > 0.8f * arena.background->getBoundingBox().size.height;
    const eng::Vec2 to{from.x, podNearTop ? from.y - podHeight : from.y + podHeight};

    auto bomb = eng::Sprite::createWithSpriteFrameName("bomb_split_1.png");
    bomb->setScale(scaleX_);
    bomb->setPosition(from);
    layers.game->addChild(bomb);
    bomb->runAction(
        eng::Sequence::create({eng::MoveTo::create(kBombFlightSeconds, to),
                               eng::CallFuncN::create([this](eng::Node* n) { bombArrived(n); })}));
    bomb->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBombTurnSeconds, 360.0f)));
}

void HelloWorld::bombArrived(eng::Node* bomb) {
    bomb->stopAllActions();
    bombSplitAnimation(bomb);
    special_explode(bomb);
    bomb->removeFromParent();
}
