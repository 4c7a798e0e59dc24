#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_credentials.h"

// The thin interface to the rewarded-video and offerwall service. The game talks to one
// process-wide service; which provider stands behind it (the phone's bridge, the desktop's
// simulation) is chosen by whoever installs it.
namespace ads {

// The events the service reports, by the names the bridge uses.
namespace events {
inline constexpr const char* kDownloadCompleted = "downloadCompleted";
inline constexpr const char* kDownloadFailed = "downloadFailed";
inline constexpr const char* kVideoDisplayed = "videoDisplayed";
inline constexpr const char* kVideoCompleted = "videoCompleted";
inline constexpr const char* kVideoClosed = "videoClosed";
inline constexpr const char* kVideoSkipped = "videoSkipped";
inline constexpr const char* kVideoGratified = "videoGratified";
}  // namespace events

// The settings the main menu hands the service before anything else.
struct AdSettings {
    Credentials credentials;
    std::string userId;
    std::string integrationType;
    std::string autoCaching;  // the service's own setting, as text
};
inline constexpr const char* kUserId = "123456";
inline constexpr const char* kIntegrationType = "0";
inline constexpr const char* kAutoCachingSetting = "false";
// The screen name the battle asks for a video with.
inline constexpr const char* kVideoScreenName = "sample app";

// Receives an event's payload text.
using EventHandler = std::function<void(const std::string& payload)>;

class AdService {
public:
    virtual ~AdService();

    // --- configuration, at the main menu ---
    // Turns the service on with valid credentials. A service never configured stays off: it
    // fetches and shows nothing.
    virtual void configure(const AdSettings& settings) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setAutoCaching(bool enabled) = 0;
    // How a desktop stand-in behaves; a provider with real videos ignores it.
    virtual void setDesktopOptions(const DesktopAdOptions& /*options*/) {}

    // --- the battle's requests ---
    virtual void startVideoCaching() = 0;
    // The reward value of the downloaded video.
    virtual double getVideoValue() const = 0;
    virtual void getVideo(const std::string& screenName) = 0;

    // --- events ---
    // One listener per event name; a later one replaces the earlier. The handler runs only while
    // `target` (the screen that registered) is alive; afterwards the event has no listener.
    void setListener(const std::string& event, std::weak_ptr<const void> target, EventHandler handler);
    void removeListener(const std::string& event);
    // Runs the listener of `event` with `payload`. False, with the reason in `error`, when no
    // live listener takes it.
    bool deliver(const std::string& event, const std::string& payload, std::string* error);
    std::vector<std::string> listenedEvents() const;

private:
    struct Listener {
        std::weak_ptr<const void> target;
        EventHandler handler;
    };
    void dropGoneListeners();
    std::map<std::string, Listener> listeners_;
};

// The process-wide service; the simulated desktop provider until another is installed.
AdService& adService();
// Installs `service` (a null one puts a fresh simulated provider back) and returns the previous.
std::unique_ptr<AdService> installAdService(std::unique_ptr<AdService> service);

// The bridge's way in: hands an event from the provider (or a test script) to its listener.
bool deliverAdEvent(const std::string& event, const std::string& payload, std::string* error);

}  // namespace ads
