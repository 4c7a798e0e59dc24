#pragma once

#include <memory>
#include <string>

#include "game/ads/simulated_ad_service.h"

namespace eng {
class Label;
class LayerColor;
class Node;
}  // namespace eng

namespace ads {

// The windowed game's provider: a video "downloads" a while after it is asked for, and playing it
// puts a full-screen stand-in over the running scene that counts down and then grants the reward.
// Closing the stand-in before the end skips the video. Its timing and reward are settings
// (DesktopAdOptions); it runs on the game clock, so slow motion does not stretch the video.
class DesktopAdService : public SimulatedAdService {
public:
    DesktopAdService();
    ~DesktopAdService() override;

    void setDesktopOptions(const DesktopAdOptions& options) override { options_ = options; }
    const DesktopAdOptions& desktopOptions() const { return options_; }
    void startVideoCaching() override;
    void getVideo(const std::string& screenName) override;

    bool downloading() const { return downloadDueMs_ >= 0; }
    bool playing() const { return standIn_ != nullptr; }
    // The stand-in's close button: before the end a skip.
    void closeStandIn();

    static constexpr const char* kCloseText = "CLOSE";

private:
    void tick();
    void showStandIn();
    void finish(bool watched);

    DesktopAdOptions options_;
    std::shared_ptr<eng::Node> ticker_;  // keeps the provider's clock checks running, outside every scene
    double downloadDueMs_ = -1;
    double videoEndMs_ = 0;
    std::shared_ptr<eng::LayerColor> standIn_;
    std::shared_ptr<eng::Label> countdown_;
    std::shared_ptr<eng::LayerColor> retired_;  // the stand-in just closed
};

}  // namespace ads
