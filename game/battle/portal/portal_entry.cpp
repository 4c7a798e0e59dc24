// Flying into the open portal: the bonus stage covers the battle until it pops back.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/arena.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/portal/battle_portal.h"

namespace {
constexpr float kFadeOutSeconds = 0.2f;
}  // namespace

void BattlePortal::playerAndPortalCollision() {
    const PodNodes& pod = *stage_.pod;
    BattleClockState& clock = *stage_.clock;
    eng::Sprite& gate = *stage_.arena->portal;
    const eng::Vec2 at = gate.getPosition();
    const eng::Size size = gate.getBoundingBox().size;
    // Only the portal's core takes the pod: half its width and height, around its centre.
    const eng::Rect core{at.x - 0.25f * size.width, at.y - 0.25f * size.height, 0.5f * size.width,
                         0.5f * size.height};
    if (!core.intersectsRect(pod.pod->getBoundingBox()) || !gate.isVisible() || !clock.portalReady) return;

    hooks_.normalSpeed();
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity({0, 0});
    stage_.hints->portal->setVisible(false);
    gate.runAction(eng::Sequence::create({eng::FadeTo::create(kFadeOutSeconds, 0), eng::Hide::create()}));
    // Used once: it stays shown for this battle, so it never opens again.
    clock.portalReady = false;

    if (!hooks_.coverWithBonusStage()) return;
    // The portal still fades out under the tiles.
    gate.resume();
}
