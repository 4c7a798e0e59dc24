#pragma once

#include <string>
#include <vector>

#include "game/ads/ad_service.h"

namespace ads {

// The desktop stand-in for the phone's advertising bridge. It has no videos of its own: it
// remembers what the game asked for, and its events come from outside (the headless driver's
// `ad` command, or a test).
class SimulatedAdService : public AdService {
public:
    void configure(const AdSettings& settings) override;
    bool isEnabled() const override { return enabled_; }
    void setAutoCaching(bool enabled) override { autoCaching_ = enabled; }

    void startVideoCaching() override;
    double getVideoValue() const override { return videoValue_; }
    void getVideo(const std::string& screenName) override;

    // What the game configured and asked for (the credentials stay inside).
    const std::string& userId() const { return userId_; }
    const std::string& integrationType() const { return integrationType_; }
    const std::string& autoCachingSetting() const { return autoCachingSetting_; }
    bool autoCaching() const { return autoCaching_; }
    int cachingRequests() const { return cachingRequests_; }
    const std::vector<std::string>& videoRequests() const { return videoRequests_; }
    void setVideoValue(double value) { videoValue_ = value; }

private:
    bool enabled_ = false;
    std::string userId_;
    std::string integrationType_;
    std::string autoCachingSetting_;
    bool autoCaching_ = true;  // the service caches by itself until told otherwise
    int cachingRequests_ = 0;
    std::vector<std::string> videoRequests_;
    double videoValue_ = 0.0;
};

}  // namespace ads
