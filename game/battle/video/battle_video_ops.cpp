// The battle's video operations. They live in `battleVideo`; these are the names set-up, the
// results, the snapshot and the tests use. The service's events reach the owner while the battle
// lives.
#include "engine/core/nodes/menu.h"
#include "game/ads/ad_service.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/hello_world.h"
#include "game/battle/video/battle_video.h"

// The layers, clock and progress are shared by pointer and stay live, but the window size and
// scales are copied into the screen value. They must be final before this runs, because later
// changes would not reach the video panel.
void HelloWorld::setUpVideo() {
    VideoStage stage;
    stage.layers = &layers;
    stage.clock = &clock;
    stage.progress = &progress;
    stage.store = store_;
    stage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    VideoHooks hooks;
    hooks.resumeBattle = [this] { resume(); };
    hooks.resultButtonsEnabled = [this](bool enabled) {
        // The menu is looked up when the hook runs, not at set-up, so it may be created later;
        // without one the call does nothing.
        if (result.menu) result.menu->setEnabled(enabled);
    };
    battleVideo->setUp(stage, std::move(hooks));
}

// The battle must already be owned by a shared_ptr when this is called, so it cannot run from the
// constructor: weak_from_this would give an empty pointer there.
void HelloWorld::registerVideoHandlers() {
    // The service holds the battle weakly: once this scene is gone its events reach nothing.
    const std::weak_ptr<const void> target = weak_from_this();
    ads::AdService& service = ads::adService();
    // Pairs an event name with a BattleVideo method, so each handler listed below must take the
    // payload string.
    auto listen = [&](const char* event, void (BattleVideo::*handler)(const std::string&)) {
        // The handler is captured by value because the listener outlives this function. The raw
        // this is valid only while the target lives, so the two have to be registered together.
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

// The service's listeners call battleVideo directly and bypass this and the other forwards, so
// behaviour added here would not run for real events. It belongs in BattleVideo.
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
