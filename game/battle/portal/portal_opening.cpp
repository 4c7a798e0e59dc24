// The portal opens once per battle, at the first wave that is a multiple of 3 and not a boss wave.
#include <cmath>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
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

void HelloWorld::spawnPortal() {
    const int wave = progress.waveNumber;
    if (wave % 3 != 0 || wave % 10 == 0 || portalState.shown) return;
    portalState.shown = true;
    eng::Sprite& gate = *arena.portal;
    gate.setVisible(true);
    // It can be entered only once it is fully there.
    gate.runAction(eng::Sequence::create(
        {eng::FadeTo::create(kFadeInSeconds, 255), eng::CallFunc::create([this] { isPortalReady(true); })}));
    gate.runAction(eng::RepeatForever::create(eng::Animate::create(arena.portalAnimation)));

    if (storedBool(keys::kTutorialBonus)) {
        setPositionOfNode(&gate);
        return;
    }
    placePortalNearPod();
    const float gateHeight = gate.getBoundingBox().size.height;
    hints.portal->setPosition(gate.getPositionX(), gate.getPositionY() + 0.5f * gateHeight +
                                                       0.5f * hints.portal->getBoundingBox().size.height);
    hints.portal->setVisible(true);
}

void HelloWorld::placePortalNearPod() {
    const eng::Size gate = arena.portal->getBoundingBox().size;
    const eng::Size field = arena.background->getBoundingBox().size;
    const eng::Vec2 at = pod.pod->getPosition();
    const float x = nearPod(at.x, 0.5f * arena.windowSize.width, gate.width, field.width);
    const float y = nearPod(at.y, 0.5f * arena.windowSize.height, gate.height, field.height);
    arena.portal->setPosition(x, y);
}
