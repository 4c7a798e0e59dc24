// The battle's portal and zone-completion operations. They live in `battlePortal` and `zoneCompletion`;
// these are the names the frame loop, the kills and the tests use.
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "game/battle/hello_world.h"
#include "game/battle/portal/battle_portal.h"
#include "game/battle/portal/zone_completion.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kTransitionSeconds = 1.0f;
}

// Both owners get pointers to the battle's own members, so they read and change live values. This
// has to run before spawnPortal, playerAndPortalCollision or zoneCompleteInstance, which
// dereference those pointers without a check.
void HelloWorld::setUpPortal() {
    PortalStage stage;
    stage.arena = &arena;
    stage.pod = &pod;
    stage.clock = &clock;
    stage.progress = &progress;
    stage.hints = &hints;
    PortalHooks hooks;
    hooks.hintSeen = [this] { return storedBool(keys::kTutorialBonus); };
    hooks.placeAnywhere = [this](eng::Node* gate) { setPositionOfNode(gate); };
    hooks.normalSpeed = [this] { setTimeScale(1.0f); };
    hooks.coverWithBonusStage = [this] {
        // The screen is built before anything is pushed or frozen, so returning false leaves the
        // battle running. By then the caller has already cleared the ready flag and begun the
        // gate's fade.
        eng::ScenePtr bonus = createScreen("bonus");
        if (!bonus) {
            eng::logf("playerAndPortalCollision: the bonus stage could not be set up");
            return false;
        }
        eng::Director::current()->pushScene(bonus, eng::Transition::turnOffTiles(kTransitionSeconds));
        // The freeze covers this whole node, gate included, which is why playerAndPortalCollision
        // resumes the gate once this returns true.
        portalState.coveredFreeze = std::make_unique<eng::SubtreeFreeze>(*this);
        return true;
    };
    battlePortal->setUp(stage, std::move(hooks));

    ZoneCompletionStage zoneStage;
    zoneStage.rain = &crystalRain;
    zoneStage.progress = &progress;
    zoneStage.arena = &arena;
    zoneStage.bossGauge = &bossGauge;
    zoneStage.hud = &hud;
    zoneStage.store = store_;
    ZoneCompletionHooks zoneHooks;
    zoneHooks.hideWeaponSwitch = [this] { setVisibleWeaponSwitchHUD(false); };
    zoneHooks.showNextButton = [this] { createNextMenu(); };
    zoneCompletion->setUp(zoneStage, std::move(zoneHooks));
}

void HelloWorld::spawnPortal() { battlePortal->spawnPortal(); }

void HelloWorld::playerAndPortalCollision() { battlePortal->playerAndPortalCollision(); }

// Does nothing for a null boss, while a crystal rain is active or once the zone is complete.
void HelloWorld::zoneCompleteInstance(eng::Node* boss) { zoneCompletion->zoneCompleteInstance(boss); }
