/*
 * Sets up an ad service from the settings source, logging each problem on the way. Without valid
 * credentials configure is skipped, yet the desktop options are still applied.
 */
#include "game/ads/ad_setup.h"

#include "engine/platform/log.h"
#include "game/ads/ad_service.h"

namespace ads {

namespace {
SettingsSource& menuSource() {
    static SettingsSource source = processSettingsSource();
    return source;
}
}  // namespace

bool configureAdService(AdService& service, const SettingsSource& source) {
    CredentialCheck check = loadCredentials(source);
    // The text goes through "%s" because it can contain the settings path, where a '%' would be
    // read as a format.
    for (const std::string& problem : check.problems) eng::logf("%s", problem.c_str());
    if (check.credentials)
        service.configure(
            AdSettings{std::move(*check.credentials), kUserId, kIntegrationType, kAutoCachingSetting});
    service.setAutoCaching(false);
    DesktopOptionsCheck desktop = loadDesktopOptions(source);
    for (const std::string& problem : desktop.problems) eng::logf("%s", problem.c_str());
    service.setDesktopOptions(desktop.options);
    return service.isEnabled();
}

// The reference is to the shared static, so a later setMenuSettingsSource shows through it.
const SettingsSource& menuSettingsSource() { return menuSource(); }

void setMenuSettingsSource(SettingsSource source) { menuSource() = std::move(source); }

}  // namespace ads
