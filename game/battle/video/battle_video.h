#pragma once

#include <functional>
#include <string>

#include "game/battle/screen_fit.h"
#include "game/battle/video/video_offer.h"
#include "game/common/stored_values.h"

namespace eng {}

struct BattleClockState;
struct BattleLayers;
struct BattleProgress;

// What the video offer reads and writes that others hold.
struct VideoStage {
    const BattleLayers* layers = nullptr;     // the panel's layer and the overlay under it
    const BattleClockState* clock = nullptr;  // whether the panel is over the game-over result
    BattleProgress* progress = nullptr;       // the run score a reward adds to
    StoredValues store;                       // the crystals a reward after banking adds to
    ScreenFit screen;
};

// What the video offer causes elsewhere.
struct VideoHooks {
    std::function<void()> resumeBattle;  // the battle layer runs again when the panel closes over the result
    std::function<void(bool enabled)> resultButtonsEnabled;  // the result's menu under the panel
};

// The rewarded video in the battle: the panel offered over the game-over result, asking the
// service for a video, and the service's events, a reward among them. Operation names follow the
// battle's own, which forward here.
class BattleVideo {
public:
    void setUp(const VideoStage& stage, VideoHooks hooks);

    void initialize_offerWall();
    // Opens (true) or closes (false) the panel; closing it over the game-over result resumes the
    // battle layer and makes the result count its crystals again.
    void show_offerWall(bool show);
    // YES: asks the service for a video.
    void POKKT_offerWall();
    void handleStartCaching();
    void handleDownloadCompleted(const std::string& payload);
    void handleDownloadFailed(const std::string& payload);
    void handleVideoDisplayed(const std::string& payload);
    void handleVideoCompleted(const std::string& payload);
    void handleVideoClosed(const std::string& payload);
    void handleVideoSkipped(const std::string& payload);
    void handleVideoGratified(const std::string& payload);
    // Adds a reward paid after the result screen banked the run to the stored crystals.
    void bankReward(int reward);
    // "hidden", "offer" or "result".
    std::string offerPanelState() const;

    VideoOffer state;

private:
    void showOfferResult(const std::string& text);

    VideoStage stage_;
    VideoHooks hooks_;
};
