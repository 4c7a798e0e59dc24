// The battle's ways out and what leads to them: the end of a run, the video offer, the portal and
// zone completion. They live in `results`, `continues`, `battleVideo`, `battlePortal` and
// `zoneCompletion`; these are the names the hit passes, the frame loop, the menus, the snapshot, the
// tests and delayed call-backs use. The video service's events reach the owner while the battle
// lives. The ways out of a finished battle close the file: the hangar to play again, or the zone map.
#include "engine/core/director.h"
#include "engine/core/nodes/menu.h"
#include "engine/platform/log.h"
#include "game/ads/ad_service.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/end/run_results.h"
#include "game/battle/hello_world.h"
#include "game/battle/portal/battle_portal.h"
#include "game/battle/portal/zone_completion.h"
#include "game/battle/video/battle_video.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_keys.h"

// Both owners get raw pointers into this battle and hooks that capture it, so they must not
// outlive it. Results and continues don't know each other: each reaches the other through a hook
// that comes back here. Both objects must exist before this runs.
void HelloWorld::setUpRunEnd() {
    const auto sound = [this](const std::string& name) { playEffect(name); };
    ResultStage resultStage;
    resultStage.clock = &clock;
    resultStage.progress = &progress;
    // Handed over as a pointer because the results read it live: a run score of 250 with 50 in
    // rewardsBanked adds only 200 to the stored crystals. They also clear recount through it.
    resultStage.video = &video;
    resultStage.store = stored_;
    resultStage.layers = &layers;
    // Window and scale are copied here, so they must have their final values by now; a later
    // change would not reach the result's layout.
    resultStage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    ResultHooks resultHooks;
    resultHooks.sound = sound;
    resultHooks.showVideoOffer = [this](bool show) { show_offerWall(show); };
    // The lambda looks up continues when it is called, not now, so it may be set before
    // continues->setUp below has run.
    resultHooks.hideContinueOffer = [this] { continues->setContinueOfferVisible(false); };
    resultHooks.hideNextButton = [this] { continues->setNextButtonVisible(false); };
    // The count-up advances in the battle's frame loop; with the layer still held after the death,
    // the numbers would stand still.
    resultHooks.resumeBattle = [this] { resume(); };
    resultHooks.playAgain = [this] { playerUpgrades(); };
    resultHooks.toMap = [this] { goToMap(); };
    results->setUp(resultStage, std::move(resultHooks));

    ContinueStage stage;
    stage.view.screen = this;
    stage.clock = &clock;
    stage.progress = &progress;
    // endOfRun is a reference to the counters the results own, so the continues work on the same
    // object: the retry a revive takes off is seen on both sides.
    stage.endOfRun = &endOfRun;
    stage.pod = &pod;
    stage.view.layers = &layers;
    stage.view.fit = {arena.windowSize, {scaleX_, scaleY_}};
    ContinueHooks hooks;
    hooks.sound = sound;
    hooks.timeScale = [this](float scale) { setTimeScale(scale); };
    hooks.specialBlast = [this](eng::Node* at) { special_explode(at); };
    hooks.runIdle = [this](int tag) { runIdleAs(tag); };
    hooks.gameOverResult = [this] { show_endMenu(); };
    hooks.zoneCompleteResult = [this] { show_endMenu2(); };
    continues->setUp(stage, std::move(hooks));
}

void HelloWorld::gameover(const std::string& cause) { continues->gameover(cause); }

void HelloWorld::initialize_continue() { continues->initialize_continue(); }

void HelloWorld::continueCrystals() { continues->continueCrystals(); }

void HelloWorld::revive() { continues->revive(); }

void HelloWorld::createNextMenu() { continues->createNextMenu(); }

void HelloWorld::show_endMenu() { results->show_endMenu(); }

// Ignored once a result is up or while the clock says the run is lost, so a second press of the
// next button cannot bank the score again.
void HelloWorld::show_endMenu2() { results->show_endMenu2(); }

// The flag is stored and committed before the scenes are replaced, while the battle is still in
// place. goToMap writes the opposite value, so a true from an earlier PLAY AGAIN does not survive
// a later GO TO MAP.
void HelloWorld::playerUpgrades() {
    storeBool(keys::kPlayAgain, true);
    commitStore();
    goToUpgradeScene();
}

// Nothing returns to the screens beneath a finished battle (the map or hangar that opened it), so
// leaving releases them too: the stack does not grow with every run.
void HelloWorld::goToUpgradeScene() {
    // createScreen gives null when the hangar cannot be set up; the player then lands on the map
    // instead of staying on a finished battle.
    if (eng::ScenePtr hangar = createScreen("hangar")) {
        eng::Director::current()->replaceAllScenes(hangar);
        return;
    }
    eng::logf("goToUpgradeScene: the hangar could not be set up; going to the map");
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}

void HelloWorld::goToMap() {
    storeBool(keys::kPlayAgain, false);
    commitStore();
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}

namespace {
constexpr float kTransitionSeconds = 1.0f;
}

// Wires two owners, the portal and the zone completion. The second leads on to the end of the run:
// its showNextButton hook creates the next button, whose press opens the zone-complete result.
void HelloWorld::setUpPortal() {
    PortalStage stage;
    stage.arena = &arena;
    stage.pod = &pod;
    stage.clock = &clock;
    stage.progress = &progress;
    stage.hints = &hints;
    PortalHooks hooks;
    hooks.store = stored_;
    hooks.placeAnywhere = [this](eng::Node* gate) { setPositionOfNode(gate); };
    hooks.normalSpeed = [this] { setTimeScale(1.0f); };
    // Returns whether the bonus stage now covers the battle. When the screen cannot be made it
    // returns false before anything is pushed or frozen.
    hooks.coverWithBonusStage = [this] {
        eng::ScenePtr bonus = createScreen("bonus");
        if (!bonus) {
            eng::logf("playerAndPortalCollision: the bonus stage could not be set up");
            return false;
        }
        // Pushed, not replaced as on the ways out: the battle stays on the stack beneath the bonus
        // stage with its state intact.
        eng::Director::current()->pushScene(bonus, eng::Transition::turnOffTiles(kTransitionSeconds));
        // Kept in portalState because the freeze has to outlast this lambda; a local object would
        // be destroyed at the return.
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
    zoneStage.store = stored_;
    ZoneCompletionHooks zoneHooks;
    zoneHooks.hideWeaponSwitch = [this] { setVisibleWeaponSwitchHUD(false); };
    // Repeated calls are harmless: createNextMenu returns at once when the menu exists.
    zoneHooks.showNextButton = [this] { createNextMenu(); };
    zoneCompletion->setUp(zoneStage, std::move(zoneHooks));
}

void HelloWorld::spawnPortal() { battlePortal->spawnPortal(); }

void HelloWorld::playerAndPortalCollision() { battlePortal->playerAndPortalCollision(); }

void HelloWorld::zoneCompleteInstance(eng::Node* boss) { zoneCompletion->zoneCompleteInstance(boss); }

void HelloWorld::setUpVideo() {
    VideoStage stage;
    stage.layers = &layers;
    stage.clock = &clock;
    stage.progress = &progress;
    stage.store = stored_;
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    VideoHooks hooks;
    hooks.resumeBattle = [this] { resume(); };
    hooks.resultButtonsEnabled = [this](bool enabled) {
        // The menu is null until a result has been opened, and opening one builds a new menu, so
        // it is looked up through the reference on each call instead of being captured.
        if (result.menu) result.menu->setEnabled(enabled);
    };
    battleVideo->setUp(stage, std::move(hooks));
}

// Call this only once a shared_ptr owns the battle: before that, as in the constructor,
// weak_from_this yields an empty pointer and the listeners would have no living target.
void HelloWorld::registerVideoHandlers() {
    // The service holds the battle weakly: once this scene is gone its events reach nothing.
    const std::weak_ptr<const void> target = weak_from_this();
    ads::AdService& service = ads::adService();
    auto listen = [&](const char* event, void (BattleVideo::*handler)(const std::string&)) {
        // The lambda holds a plain this, which the weak target has to guard. battleVideo is read
        // when the event arrives, and get() is needed because unique_ptr has no ->* operator.
        service.setListener(event, target, [this, handler](const std::string& payload) {
            (battleVideo.get()->*handler)(payload);
        });
    };
    listen(ads::events::kVideoClosed, &BattleVideo::handleVideoClosed);
    listen(ads::events::kVideoDisplayed, &BattleVideo::handleVideoDisplayed);
    listen(ads::events::kVideoSkipped, &BattleVideo::handleVideoSkipped);
    listen(ads::events::kVideoCompleted, &BattleVideo::handleVideoCompleted);
    listen(ads::events::kVideoGratified, &BattleVideo::handleVideoGratified);
    listen(ads::events::kDownloadCompleted, &BattleVideo::handleDownloadCompleted);
    listen(ads::events::kDownloadFailed, &BattleVideo::handleDownloadFailed);
}

void HelloWorld::initialize_offerWall() { battleVideo->initialize_offerWall(); }

void HelloWorld::show_offerWall(bool show) { battleVideo->show_offerWall(show); }

void HelloWorld::POKKT_offerWall() { battleVideo->POKKT_offerWall(); }

void HelloWorld::handleStartCaching(eng::Node* /*sender*/) { battleVideo->handleStartCaching(); }

// The service's events do not pass through this method or the handleVideo ones below:
// registerVideoHandlers binds them straight to BattleVideo. Code added here would run only for
// direct callers.
void HelloWorld::handleDownloadCompleted(const std::string& payload) {
    battleVideo->handleDownloadCompleted(payload);
}

void HelloWorld::handleDownloadFailed(const std::string& payload) {
    battleVideo->handleDownloadFailed(payload);
}

void HelloWorld::handleVideoDisplayed(const std::string& payload) {
    battleVideo->handleVideoDisplayed(payload);
}

void HelloWorld::handleVideoCompleted(const std::string& payload) {
    battleVideo->handleVideoCompleted(payload);
}

void HelloWorld::handleVideoClosed(const std::string& payload) { battleVideo->handleVideoClosed(payload); }

void HelloWorld::handleVideoSkipped(const std::string& payload) { battleVideo->handleVideoSkipped(payload); }

void HelloWorld::handleVideoGratified(const std::string& payload) {
    battleVideo->handleVideoGratified(payload);
}

void HelloWorld::bankReward(int reward) { battleVideo->bankReward(reward); }

std::string HelloWorld::offerPanelState() const { return battleVideo->offerPanelState(); }
