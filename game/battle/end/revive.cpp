// YES on the continue offer: the continue is paid out of the run score, so the crystals paid never
// reach the stored balance.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"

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

void HelloWorld::revive() {
    if (progress.runScore < endOfRun.continueCost) {
        // Not enough crystals: the offer stays open.
        playEffect("error.wav");
        continueOffer.crystalsLabel->runAction(refusalTint(battle_style::kTextColour));
        for (eng::Node* node : {static_cast<eng::Node*>(continueOffer.animatedCrystal.get()),
                                static_cast<eng::Node*>(continueOffer.forLabel.get()),
                                static_cast<eng::Node*>(continueOffer.costLabel.get()),
                                static_cast<eng::Node*>(continueOffer.retriesLabel.get())})
            node->runAction(refusalTint(eng::colors::white));
        return;
    }
    progress.runScore -= endOfRun.continueCost;
    layers.endMenuOverlay->setVisible(false);
    setContinueOfferVisible(false);
    resume();
    setNextButtonVisible(true);

    clock.vulnerable = false;
    clock.battleRunning = true;
    clock.engineStarted = true;
    clock.gameOver = false;
    pod.pod->setPosition(pod.turret->getPosition());
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity({0, 0});
    special_explode(pod.pod.get());
    pod.pod->runAction(eng::Blink::create(kInvulnerableSeconds, 6));
    runAction(eng::Sequence::create({eng::DelayTime::create(kInvulnerableSeconds),
                                     eng::CallFunc::create([this] { setVulnerable(true); })}));
    runIdleAs(PodNodes::kIdleTag);
    --endOfRun.retriesLeft;
}
