// The portal opens once per battle, at the first wave that is a multiple of 3 and not a boss wave.
#include <cmath>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_progress.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/portal/battle_portal.h"
#include "game/common/game_random.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kFadeInSeconds = 1.0f;

// A coordinate within half a screen of the pod's, kept inside the arena by the portal's size.
float nearPod(float pod, float halfScreen, float portal, float arena) {
    float at = std::trunc(game_random::uniform(pod - halfScreen + portal, pod + halfScreen - portal));
    if (at > arena - 0.5f * portal)
        at = std::trunc(arena - 0.5f * portal);
    else if (at < portal)
        at = std::trunc(portal);
    return at;
}
}  // namespace

void BattlePortal::setUp(const PortalStage& stage, PortalHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattlePortal::spawnPortal() {
    const Arena& arena = *stage_.arena;
    eng::Sprite& hint = *stage_.hints->portal;
    const int wave = stage_.progress->waveNumber;
    if (wave % 3 != 0 || wave % 10 == 0 || state.shown) return;
    state.shown = true;
    eng::Sprite& gate = *arena.portal;
    gate.setVisible(true);
    // It can be entered only once it is fully there.
    gate.runAction(
        eng::Sequence::create({eng::FadeTo::create(kFadeInSeconds, 255),
                               eng::CallFunc::create([this] { stage_.clock->portalReady = true; })}));
    gate.runAction(eng::RepeatForever::create(eng::Animate::create(arena.portalAnimation)));

    if (hooks_.store.readBool(keys::kTutorialBonus)) {
        hooks_.placeAnywhere(&gate);
        return;
    }
    placePortalNearPod();
    const float gateHeight = gate.getBoundingBox().size.height;
    hint.setPosition(gate.getPositionX(),
                     gate.getPositionY() + 0.5f * gateHeight + 0.5f * hint.getBoundingBox().size.height);
    hint.setVisible(true);
}

void BattlePortal::placePortalNearPod() {
    const Arena& arena = *stage_.arena;
    const eng::Size gate = arena.portal->getBoundingBox().size;
    const eng::Size field = arena.background->getBoundingBox().size;
    const eng::Vec2 at = stage_.pod->pod->getPosition();
    const float x = nearPod(at.x, 0.5f * arena.windowSize.width, gate.width, field.width);
    const float y = nearPod(at.y, 0.5f * arena.windowSize.height, gate.height, field.height);
    arena.portal->setPosition(x, y);
}
