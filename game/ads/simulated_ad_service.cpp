/*
 * Records what the game asks for instead of fetching videos; requests made before configure has
 * accepted both credentials are dropped.
 */
#include "game/ads/simulated_ad_service.h"

#include "engine/platform/log.h"

namespace ads {

void SimulatedAdService::configure(const AdSettings& settings) {
    enabled_ = isWellFormedCredential(settings.credentials.securityKey) &&
               isWellFormedCredential(settings.credentials.applicationId);
    // A rejected call switches the service off but leaves the settings of an earlier one in place.
    if (!enabled_) return;
    userId_ = settings.userId;
    integrationType_ = settings.integrationType;
    autoCachingSetting_ = settings.autoCaching;
    eng::logf("ads: service on (simulated provider)");
}

void SimulatedAdService::startVideoCaching() {
    if (enabled_) ++cachingRequests_;
}

void SimulatedAdService::getVideo(const std::string& screenName) {
    if (enabled_) videoRequests_.push_back(screenName);
}

}  // namespace ads
