/*
 * Keeps one listener per event name and routes provider events to it, and owns the process-wide
 * service. deliverAdEvent passes an event to the installed service, whose deliver first drops
 * listeners with expired targets and then runs the handler. Listeners belong to the service
 * object, so installing another one leaves them behind with the old.
 */
#include "game/ads/ad_service.h"

#include "game/ads/simulated_ad_service.h"

namespace ads {

AdService::~AdService() = default;

void AdService::setListener(const std::string& event, std::weak_ptr<const void> target,
                            EventHandler handler) {
    listeners_[event] = Listener{std::move(target), std::move(handler)};
}

void AdService::removeListener(const std::string& event) { listeners_.erase(event); }

void AdService::dropGoneListeners() {
    // An empty weak_ptr also counts as expired, so a listener registered without a target is
    // dropped before it can run.
    std::erase_if(listeners_, [](const auto& entry) { return entry.second.target.expired(); });
}

bool AdService::deliver(const std::string& event, const std::string& payload, std::string* error) {
    dropGoneListeners();
    auto it = listeners_.find(event);
    if (it == listeners_.end() || !it->second.handler) {
        if (error) {
            std::string listening;
            for (const auto& name : listenedEvents()) listening += (listening.empty() ? "" : ", ") + name;
            *error = "no listener for the advertising event '" + event +
                     "' (listening: " + (listening.empty() ? std::string("none") : listening) + ")";
        }
        return false;
    }
    // The handler may replace listeners; keep it and its target alive while it runs.
    const std::shared_ptr<const void> target = it->second.target.lock();
    // A copy, because the handler may erase or replace its own map entry while it is running.
    const EventHandler handler = it->second.handler;
    handler(payload);
    return true;
}

std::vector<std::string> AdService::listenedEvents() const {
    std::vector<std::string> names;
    for (const auto& [name, listener] : listeners_)
        if (!listener.target.expired()) names.push_back(name);
    return names;
}

namespace {
std::unique_ptr<AdService>& installed() {
    static std::unique_ptr<AdService> service = std::make_unique<SimulatedAdService>();
    return service;
}
}  // namespace

// The reference is good only while that service exists; don't keep it across installAdService.
AdService& adService() { return *installed(); }

std::unique_ptr<AdService> installAdService(std::unique_ptr<AdService> service) {
    if (!service) service = std::make_unique<SimulatedAdService>();
    // After the swap, service holds the previous provider, which the caller now owns.
    std::swap(installed(), service);
    return service;
}

bool deliverAdEvent(const std::string& event, const std::string& payload, std::string* error) {
    return adService().deliver(event, payload, error);
}

}  // namespace ads
