// The special blast going off, and the bomb flying to where it does.
#include "game/battle/blasts/special_blast.h"

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/particle_system.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_layers.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/special/special_laser_state.h"

namespace {
constexpr float kBlastSlowMotion = 0.5f;
constexpr double kBlastLengthMs = 2000.0;
constexpr float kGrowSeconds = 1.8f;
constexpr float kCloudSeconds = 3.0f;
constexpr float kBombFlightSeconds = 0.5f;
constexpr float kBombTurnSeconds = 4.0f;
}  // namespace

void SpecialBlast::setUp(const SpecialBlastStage& stage, SpecialBlastHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void SpecialBlast::special_explode(eng::Node* node) {
    // A hint card holds the game: no blast at all.
    if (stage_.tutorial->hintPause || !node) return;
    const double now = hooks_.refreshClock();
    hooks_.sound("nuclear.wav");
    hooks_.timeScale(kBlastSlowMotion);
    SpecialLaserState& special = *stage_.special;
    // The frame loop ends the blast with the special mode it shares, and restores normal speed.
    special.endTimeMs = now + kBlastLengthMs;
    special.on = true;
    special.blastActive = true;

    eng::Sprite& area = *stage_.arena->specialBlastArea;
    area.stopAllActions();
    area.setScale(stage_.scale.x);
    area.setPosition(node->getPosition());
    area.runAction(eng::ScaleTo::create(kGrowSeconds, 2 * stage_.scale.x));
    area.runAction(
        eng::Sequence::create({eng::DelayTime::create(kGrowSeconds),
                               eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); })}));

    auto cloud = eng::ParticleSystem::create("nuclear2.plist");
    cloud->setOpacity(100);
    cloud->setScale(stage_.scale.x, stage_.scale.y);
    cloud->setPosition(node->getPosition());
    stage_.layers->game->addChild(cloud, 3);
    cloud->runAction(
        eng::Sequence::create({eng::DelayTime::create(kCloudSeconds), eng::RemoveSelf::create()}));
}

void SpecialBlast::dropBomb() {
    const eng::Vec2 from = stage_.pod->pod->getPosition();
    const float podHeight = stage_.pod->pod->getBoundingBox().size.height;
    // Up from the pod, unless the pod is so high in the arena that the bomb would leave it.
    const bool podNearTop = from.y > 0.8f * stage_.arena->background->getBoundingBox().size.height;
    const eng::Vec2 to{from.x, podNearTop ? from.y - podHeight : from.y + podHeight};

    auto bomb = eng::Sprite::createWithSpriteFrameName("bomb_split_1.png");
    bomb->setScale(stage_.scale.x);
    bomb->setPosition(from);
    stage_.layers->game->addChild(bomb);
    bomb->runAction(
        eng::Sequence::create({eng::MoveTo::create(kBombFlightSeconds, to),
                               eng::CallFuncN::create([this](eng::Node* n) { bombArrived(n); })}));
    bomb->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBombTurnSeconds, 360.0f)));
}

void SpecialBlast::bombArrived(eng::Node* bomb) {
    bomb->stopAllActions();
    hooks_.splitBomb(bomb);
    special_explode(bomb);
    bomb->removeFromParent();
}
