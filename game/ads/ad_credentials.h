#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The advertising service's two credentials are deployment configuration: an environment
// variable each, or else a settings file. Their values are secrets: nothing here logs them or
// puts them into a message.
namespace ads {

inline constexpr const char* kSecurityKeyVariable = "PODSTORM_AD_SECURITY_KEY";
inline constexpr const char* kAppIdVariable = "PODSTORM_AD_APP_ID";
inline constexpr const char* kSecurityKeyFileKey = "security_key";
inline constexpr const char* kAppIdFileKey = "application_id";
inline constexpr std::size_t kCredentialLength = 32;

// Exactly 32 characters, each 0-9 or a-f.
bool isWellFormedCredential(std::string_view value);

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

struct SettingsSource {
    EnvLookup env;
    std::string filePath;  // the settings file; it need not exist
};

// The process environment and $XDG_CONFIG_HOME/podstorm/ads.ini (~/.config/... without it).
SettingsSource processSettingsSource();
std::string defaultSettingsPath(const EnvLookup& env);

// key=value lines; blank lines and lines starting with # or ; are skipped, spaces around keys
// and values are trimmed. A later line for the same key wins.
std::map<std::string, std::string> parseSettings(std::string_view text);

struct Credentials {
    std::string securityKey;
    std::string applicationId;
};

struct CredentialCheck {
    std::optional<Credentials> credentials;  // set only when both are present and well formed
    std::vector<std::string> problems;       // one log line per setting that is wrong, without its value
};

// Each credential comes from its environment variable when that is set and not empty, else from
// the settings file.
CredentialCheck loadCredentials(const SettingsSource& source);

// How the desktop provider stands in for the real service: how long a video takes to "download",
// how long its stand-in plays, and the reward it grants.
struct DesktopAdOptions {
    double downloadSeconds = 2.0;
    double videoSeconds = 5.0;
    int reward = 50;
};
inline constexpr const char* kDownloadSecondsVariable = "PODSTORM_AD_DOWNLOAD_SECONDS";
inline constexpr const char* kVideoSecondsVariable = "PODSTORM_AD_VIDEO_SECONDS";
inline constexpr const char* kRewardVariable = "PODSTORM_AD_REWARD";
inline constexpr const char* kDownloadSecondsFileKey = "desktop_download_seconds";
inline constexpr const char* kVideoSecondsFileKey = "desktop_video_seconds";
inline constexpr const char* kRewardFileKey = "desktop_reward";
inline constexpr double kMaxStandInSeconds = 600.0;
inline constexpr int kMaxDesktopReward = 1000000;

struct DesktopOptionsCheck {
    DesktopAdOptions options;           // a setting that is absent or wrong keeps its default
    std::vector<std::string> problems;  // one line per wrong setting, naming it without its value
};

// Each option from its variable when set and not empty, else from the settings file: download
// seconds from 0 to 600, video seconds above 0 up to 600, the reward a whole number from 0 to
// 1000000.
DesktopOptionsCheck loadDesktopOptions(const SettingsSource& source);

}  // namespace ads
