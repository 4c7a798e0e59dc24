// Flying into the open portal: the bonus stage covers the battle until it pops back.
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/log.h"
#include "game/battle/hello_world.h"
#include "game/common/screen_registry.h"

namespace {
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kTransitionSeconds = 1.0f;
}  // namespace

void HelloWorld::playerAndPortalCollision() {
    eng::Sprite& gate = *arena.portal;
    const eng::Vec2 at = gate.getPosition();
    const eng::Size size = gate.getBoundingBox().size;
    // Only the portal's core takes the pod: half its width and height, around its centre.
    const eng::Rect core{at.x - 0.25f * size.width, at.y - 0.25f * size.height, 0.5f * size.width,
                         0.5f * size.height};
    if (!core.intersectsRect(pod.pod->getBoundingBox()) || !gate.isVisible() || !clock.portalReady) return;

    setTimeScale(1.0f);
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity({0, 0});
    hints.portal->setVisible(false);
    gate.runAction(eng::Sequence::create({eng::FadeTo::create(kFadeOutSeconds, 0), eng::Hide::create()}));
    // Used once: it stays shown for this battle, so it never opens again.
    clock.portalReady = false;

    eng::ScenePtr bonus = createScreen("bonus");
    if (!bonus) {
        eng::logf("playerAndPortalCollision: the bonus stage could not be set up");
        return;
    }
    eng::Director::current()->pushScene(bonus, eng::Transition::turnOffTiles(kTransitionSeconds));
    portalState.coveredFreeze = std::make_unique<eng::SubtreeFreeze>(*this);
    // The portal still fades out under the tiles.
    gate.resume();
}
