// The battle's side of the rewarded-video service: asking for a video, and the service's events.
#include "engine/core/nodes/label.h"
#include "engine/platform/log.h"
#include "game/ads/ad_service.h"
#include "game/ads/video_reward.h"
#include "game/battle/hello_world.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

void HelloWorld::registerVideoHandlers() {
    // The service holds the battle weakly: once this scene is gone its events reach nothing.
    const std::weak_ptr<const void> target = weak_from_this();
    ads::AdService& service = ads::adService();
    auto listen = [&](const char* event, void (HelloWorld::*handler)(const std::string&)) {
        service.setListener(event, target,
                            [this, handler](const std::string& payload) { (this->*handler)(payload); });
    };
    listen(ads::events::kVideoClosed, &HelloWorld::handleVideoClosed);
    listen(ads::events::kVideoDisplayed, &HelloWorld::handleVideoDisplayed);
    listen(ads::events::kVideoSkipped, &HelloWorld::handleVideoSkipped);
    listen(ads::events::kVideoCompleted, &HelloWorld::handleVideoCompleted);
    listen(ads::events::kVideoGratified, &HelloWorld::handleVideoGratified);
    listen(ads::events::kDownloadCompleted, &HelloWorld::handleDownloadCompleted);
    listen(ads::events::kDownloadFailed, &HelloWorld::handleDownloadFailed);
}

void HelloWorld::handleStartCaching(eng::Node* /*sender*/) { ads::adService().startVideoCaching(); }

void HelloWorld::handleDownloadCompleted(const std::string& /*payload*/) {
    eng::logf("[POKKT-CPP] enabling buttons! Video vc is: %f", ads::adService().getVideoValue());
    video.ready = true;
}

void HelloWorld::handleDownloadFailed(const std::string& /*payload*/) {
    eng::logf("[POKKT-CPP] Failed to download video!");
}

void HelloWorld::handleVideoDisplayed(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void HelloWorld::handleVideoCompleted(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void HelloWorld::handleVideoClosed(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void HelloWorld::handleVideoSkipped(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
    video.awaitingOutcome = false;
    showOfferResult("SKIPPED NO REWARDS");
}

void HelloWorld::handleVideoGratified(const std::string& payload) {
    eng::logf("[POKKT-CPP] Coins earned from video: %s", payload.c_str());
    if (!video.awaitingOutcome) {
        // Paid once per video asked for: a repeated event, or one with no video behind it, adds nothing.
        eng::logf("[POKKT-CPP] No video was asked for; no reward");
        return;
    }
    video.awaitingOutcome = false;
    const ads::RewardRead read = ads::readRewardPayload(payload);
    if (read.outcome == ads::RewardRead::Outcome::OutOfRange)
        eng::logf("[POKKT-CPP] Reward beyond the 32-bit range; no reward");
    else if (read.outcome == ads::RewardRead::Outcome::Negative)
        eng::logf("[POKKT-CPP] Reward below zero; no reward");
    const int reward = read.crystals;

    const int previous = progress.runScore;
    progress.runScore = saturatingAdd(progress.runScore, reward);
    eng::logf("score previous %d", previous);
    eng::logf("score now %d", progress.runScore);
    // The panel only opens on the game-over result, which has banked the run score already.
    if (clock.gameOver) bankReward(progress.runScore - previous);
    showOfferResult("THANK YOU FOR WATCHING +" + std::to_string(reward) + " CRYSTALS");
}

void HelloWorld::bankReward(int reward) {
    if (reward <= 0) return;
    storeInt(keys::kCrystals, saturatingAdd(storedInt(keys::kCrystals), reward));
    commitStore();
    video.rewardsBanked = saturatingAdd(video.rewardsBanked, reward);
}
