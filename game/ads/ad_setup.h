#pragma once

#include "game/ads/ad_credentials.h"

namespace ads {

class AdService;

// The main menu's configuration of the service: credentials from `source`, the fixed user id,
// integration type and caching setting, then automatic caching off. With a credential missing
// or malformed the service stays off and each wrong setting is logged by name. Returns whether
// the service is on.
bool configureAdService(AdService& service, const SettingsSource& source);

// Where the main menu reads the credentials from: the process environment and settings file
// unless a test put another source in place.
const SettingsSource& menuSettingsSource();
void setMenuSettingsSource(SettingsSource source);

}  // namespace ads
