// YES on the continue offer: the continue is paid out of the run score, so the crystals paid never
// reach the stored balance.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/battle_style.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/pod_nodes.h"

namespace {
// The pod blinks and cannot die this long after coming back.
constexpr float kInvulnerableSeconds = 3.0f;
constexpr float kRefusalSeconds = 1.0f;

// Red at once, back to `back` after the refusal time.
std::shared_ptr<eng::Action> refusalTint(eng::Color3B back) {
    return eng::Sequence::create({eng::TintTo::create(0, eng::colors::red),
                                  eng::DelayTime::create(kRefusalSeconds), eng::TintTo::create(0, back)});
}
}  // namespace

void RunContinues::revive() {
    if (stage_.progress->runScore < stage_.endOfRun->continueCost) {
        // Not enough crystals: the offer stays open.
        hooks_.sound("error.wav");
        offer.crystalsLabel->runAction(refusalTint(battle_style::kTextColour));
        for (eng::Node* node :
             {static_cast<eng::Node*>(offer.animatedCrystal.get()),
              static_cast<eng::Node*>(offer.forLabel.get()), static_cast<eng::Node*>(offer.costLabel.get()),
              static_cast<eng::Node*>(offer.retriesLabel.get())})
            node->runAction(refusalTint(eng::colors::white));
        return;
    }
    stage_.progress->runScore -= stage_.endOfRun->continueCost;
    stage_.view.layers->endMenuOverlay->setVisible(false);
    setContinueOfferVisible(false);
    stage_.view.screen->resume();
    setNextButtonVisible(true);

    stage_.clock->vulnerable = false;
    stage_.clock->battleRunning = true;
    stage_.clock->engineStarted = true;
    stage_.clock->gameOver = false;
    stage_.pod->pod->setPosition(stage_.pod->turret->getPosition());
    if (eng::PhysicsBody* body = stage_.pod->pod->getPhysicsBody()) body->setVelocity({0, 0});
    hooks_.specialBlast(stage_.pod->pod.get());
    stage_.pod->pod->runAction(eng::Blink::create(kInvulnerableSeconds, 6));
    stage_.view.screen->runAction(
        eng::Sequence::create({eng::DelayTime::create(kInvulnerableSeconds),
                               eng::CallFunc::create([this] { stage_.clock->vulnerable = true; })}));
    hooks_.runIdle(PodNodes::kIdleTag);
    --stage_.endOfRun->retriesLeft;
}
