// The battle's side of the rewarded-video service: the service's events.
#include "engine/core/nodes/label.h"
#include "engine/platform/log.h"
#include "game/ads/ad_service.h"
#include "game/ads/video_reward.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_progress.h"
#include "game/battle/video/battle_video.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

// Turns the ad service's events into changes of the offer's state. A finished download sets ready;
// later, a skip or a reward ends the request and fills in the panel's result, while displayed,
// completed and closed are only logged. awaitingOutcome, set when YES is pressed, lets one request
// pay at most once.
void BattleVideo::handleStartCaching() { ads::adService().startVideoCaching(); }

void BattleVideo::handleDownloadCompleted(const std::string& /*payload*/) {
    eng::logf("[POKKT-CPP] enabling buttons! Video vc is: %f", ads::adService().getVideoValue());
    state.ready = true;
}

// Leaves ready as it was, so a video that arrived earlier still counts.
void BattleVideo::handleDownloadFailed(const std::string& /*payload*/) {
    eng::logf("[POKKT-CPP] Failed to download video!");
}

void BattleVideo::handleVideoDisplayed(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void BattleVideo::handleVideoCompleted(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void BattleVideo::handleVideoClosed(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
}

void BattleVideo::handleVideoSkipped(const std::string& payload) {
    eng::logf("[POKKT-CPP] %s", payload.c_str());
    // A skip uses up the request, so a reward event arriving after it pays nothing.
    state.awaitingOutcome = false;
    showOfferResult("SKIPPED NO REWARDS");
}

void BattleVideo::handleVideoGratified(const std::string& payload) {
    eng::logf("[POKKT-CPP] Coins earned from video: %s", payload.c_str());
    if (!state.awaitingOutcome) {
        // Paid once per video asked for: a repeated event, or one with no video behind it, adds nothing.
        eng::logf("[POKKT-CPP] No video was asked for; no reward");
        return;
    }
    // Cleared before the payload is read, so a reward that is out of range or negative uses up the
    // request too.
    state.awaitingOutcome = false;
    const ads::RewardRead read = ads::readRewardPayload(payload);
    if (read.outcome == ads::RewardRead::Outcome::OutOfRange)
        eng::logf("[POKKT-CPP] Reward beyond the 32-bit range; no reward");
    else if (read.outcome == ads::RewardRead::Outcome::Negative)
        eng::logf("[POKKT-CPP] Reward below zero; no reward");
    const int reward = read.crystals;

    const int previous = stage_.progress->runScore;
    stage_.progress->runScore = saturatingAdd(stage_.progress->runScore, reward);
    eng::logf("score previous %d", previous);
    eng::logf("score now %d", stage_.progress->runScore);
    // The panel only opens on the game-over result, which has banked the run score already.
    if (stage_.clock->gameOver) bankReward(stage_.progress->runScore - previous);
    showOfferResult("THANK YOU FOR WATCHING +" + std::to_string(reward) + " CRYSTALS");
}

void BattleVideo::bankReward(int reward) {
    // With no gain, the store isn't written and rewardsBanked stays unchanged.
    if (reward <= 0) return;
    stage_.store.writeInt(keys::kCrystals, saturatingAdd(stage_.store.readInt(keys::kCrystals), reward));
    stage_.store.commit();
    state.rewardsBanked = saturatingAdd(state.rewardsBanked, reward);
}
