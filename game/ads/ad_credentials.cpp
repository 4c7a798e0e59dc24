/*
 * Turns environment variables and a key=value file into the advertising credentials and the
 * desktop provider's options. Both loaders parse the file into a map, then look up each setting in
 * the environment first and in the map second; a file that cannot be read counts as an empty map.
 * A value that is present but unusable is not replaced from the other source: it gives a problem
 * line that names the setting and leaves the value out.
 */
#include "game/ads/ad_credentials.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/platform/files.h"

namespace ads {

namespace {

constexpr const char* kMalformed = "is malformed (expected 32 lowercase hexadecimal characters)";

// The result is a view into the caller's characters, so it must not outlive them. Dropping '\r'
// makes files with CRLF line ends parse like those with plain line feeds.
std::string_view trim(std::string_view s) {
    const auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    while (!s.empty() && !notSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && !notSpace(s.back())) s.remove_suffix(1);
    return s;
}

// One credential: the variable first, then the file. Adds a problem line when it is unusable.
std::optional<std::string> credential(const SettingsSource& source,
                                      const std::map<std::string, std::string>& file, const char* variable,
                                      const char* fileKey, std::vector<std::string>& problems) {
    std::optional<std::string> fromEnv = source.env ? source.env(variable) : std::nullopt;
    if (fromEnv && !fromEnv->empty()) {
        // A malformed variable ends the search without a look at the file, so a valid file entry
        // cannot hide the mistake. An empty variable counts as not set and does reach the file.
        if (isWellFormedCredential(*fromEnv)) return fromEnv;
        problems.push_back(std::string("ads: setting ") + variable + " " + kMalformed);
        return std::nullopt;
    }
    // An entry left empty, such as "security_key=", falls through and is reported as missing, not
    // as malformed.
    if (auto it = file.find(fileKey); it != file.end() && !it->second.empty()) {
        if (isWellFormedCredential(it->second)) return it->second;
        problems.push_back(std::string("ads: setting ") + fileKey + " in " + source.filePath + " " +
                           kMalformed);
        return std::nullopt;
    }
    problems.push_back(std::string("ads: setting ") + variable + " is missing");
    return std::nullopt;
}

// One desktop option's text and where it came from, or nullopt when it is not given.
struct OptionText {
    std::string text;
    std::string where;  // the setting's name as a problem line names it
};
// Hands the text on unchecked, since the range depends on the option. A non-empty variable wins
// here even if its text later proves wrong; the default then stays, whatever the file says.
std::optional<OptionText> optionText(const SettingsSource& source,
                                     const std::map<std::string, std::string>& file, const char* variable,
                                     const char* fileKey) {
    std::optional<std::string> fromEnv = source.env ? source.env(variable) : std::nullopt;
    if (fromEnv && !fromEnv->empty()) return OptionText{*fromEnv, variable};
    if (auto it = file.find(fileKey); it != file.end() && !it->second.empty())
        return OptionText{it->second, std::string(fileKey) + " in " + source.filePath};
    return std::nullopt;
}

// Converts only when the number uses up the text to its end: "12" gives 12, while "1.5" read as an
// integer stops at the point and gives nullopt.
std::optional<double> wholeText(const std::string& text, bool integer) {
    errno = 0;
    char* end = nullptr;
    const double v =
        integer ? static_cast<double>(std::strtoll(text.c_str(), &end, 10)) : std::strtod(text.c_str(), &end);
    // errno was cleared beforehand because the conversions set it on a range error but do not
    // reset it on success. The isfinite test is still needed: strtod accepts "inf" and "nan"
    // without an error.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

bool isWellFormedCredential(std::string_view value) {
    if (value.size() != kCredentialLength) return false;
    for (char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string defaultSettingsPath(const EnvLookup& env) {
    // Makes an unset variable and a missing lookup function look like an empty value, so the steps
    // below need only one test.
    auto get = [&env](const char* name) -> std::string {
        std::optional<std::string> v = env ? env(name) : std::nullopt;
        return v ? *v : std::string();
    };
    std::string base = get("XDG_CONFIG_HOME");
    // With HOME as "/home/u" the result is "/home/u/.config/podstorm/ads.ini"; without HOME it is
    // relative to the working directory, "./.config/podstorm/ads.ini".
    if (base.empty()) {
        const std::string home = get("HOME");
        base = (home.empty() ? std::string(".") : home) + "/.config";
    }
    return base + "/podstorm/ads.ini";
}

SettingsSource processSettingsSource() {
    EnvLookup env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
    // The path has to be worked out before the next line moves the lookup function away.
    std::string path = defaultSettingsPath(env);
    return {std::move(env), std::move(path)};
}

std::map<std::string, std::string> parseSettings(std::string_view text) {
    std::map<std::string, std::string> settings;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // The last line may lack a line feed; the remaining text then becomes empty, which ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        // Only the first '=' splits the line, so "a = b=c" stores "b=c" under "a". Assignment
        // replaces an earlier entry, even with an empty value.
        settings[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
    return settings;
}

CredentialCheck loadCredentials(const SettingsSource& source) {
    const std::optional<std::string> text = eng::readWholeFile(source.filePath);
    const auto file = text ? parseSettings(*text) : std::map<std::string, std::string>{};
    CredentialCheck check;
    // Both lookups run before either result is tested, so one call reports the problems of both
    // settings, the security key's first.
    auto key = credential(source, file, kSecurityKeyVariable, kSecurityKeyFileKey, check.problems);
    auto app = credential(source, file, kAppIdVariable, kAppIdFileKey, check.problems);
    if (key && app) check.credentials = Credentials{std::move(*key), std::move(*app)};
    return check;
}

DesktopOptionsCheck loadDesktopOptions(const SettingsSource& source) {
    const std::optional<std::string> text = eng::readWholeFile(source.filePath);
    const auto file = text ? parseSettings(*text) : std::map<std::string, std::string>{};
    DesktopOptionsCheck check;
    // Reads one option into `target` when it is in range; otherwise names it in a problem line.
    auto read = [&](const char* variable, const char* fileKey, bool integer, double low, bool lowIncluded,
                    double high, const char* expected, auto& target) {
        const std::optional<OptionText> given = optionText(source, file, variable, fileKey);
        if (!given) return;
        const std::optional<double> v = wholeText(given->text, integer);
        // The low end is tested by the flag: 0 is accepted as download seconds but refused as
        // video seconds. The high end is always included.
        if (v && (lowIncluded ? *v >= low : *v > low) && *v <= high) {
            // The range test comes first because converting a double that does not fit an int is
            // undefined. `decltype(target)` is a reference type, so the reference is removed to
            // cast to the plain value type.
            target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
            return;
        }
        check.problems.push_back("ads: setting " + given->where + " is not " + expected +
                                 "; the default stays");
    };
    read(kDownloadSecondsVariable, kDownloadSecondsFileKey, false, 0.0, true, kMaxStandInSeconds,
         "a number of seconds from 0 to 600", check.options.downloadSeconds);
    read(kVideoSecondsVariable, kVideoSecondsFileKey, false, 0.0, false, kMaxStandInSeconds,
         "a number of seconds above 0 up to 600", check.options.videoSeconds);
    read(kRewardVariable, kRewardFileKey, true, 0.0, true, kMaxDesktopReward,
         "a whole number from 0 to 1000000", check.options.reward);
    return check;
}

}  // namespace ads
