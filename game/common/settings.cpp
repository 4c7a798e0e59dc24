/*
 * Reads, checks and writes the settings as JSON, and keeps this run's values in one AppSettings
 * object. Loading passes the file's text through parseSettings, and a single bad value drops the
 * whole file in favour of the defaults. The setters update the value first, then hand levels to
 * the audio, then save. Saving depends on a non-empty path, so before open(), or after openCopy(),
 * changes stay in memory.
 */
#include "game/common/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/platform/input_file.h"
#include "engine/platform/log.h"
#include "engine/platform/output_file.h"

namespace {

constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kFullscreen = "fullscreen";

// An unset variable and an empty one read the same, which lets the caller test only for empty.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A level from the file: a number from 0 to 1, else why it is not.
std::optional<std::string> readLevel(const nlohmann::json& json, const char* key, float& out) {
    // A missing key is no error: `out` keeps its default, so a file holding only some of the keys
    // still loads.
    if (!json.contains(key)) return std::nullopt;
    const auto& v = json[key];
    // The type test must come first, because get<double>() throws on a value such as a string.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1)
        return std::string("'") + key + "' must be a number from 0 to 1";
    out = v.get<float>();
    return std::nullopt;
}

// NaN needs its own case because std::clamp would let it through; it becomes the full level.
float clampLevel(float level) { return std::isnan(level) ? 1.0f : std::clamp(level, 0.0f, 1.0f); }

}  // namespace

std::string defaultSettingsPath() {
    std::string base = env("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = env("HOME");
        // With neither variable set, the path is relative to the working directory:
        // ./.config/podstorm/settings.json.
        base = (home.empty() ? std::string(".") : home) + "/.config";
    }
    return base + "/podstorm/settings.json";
}

Settings loadSettings(const std::string& path, std::string* why) {
    // Three values: anything much larger is not a settings file.
    constexpr std::size_t kMostSettingsBytes = 64 * 1024;
    const eng::InputFile file = eng::readInputFile(path, kMostSettingsBytes);
    // No file is the ordinary first run: nothing is logged and `why` is left untouched.
    if (file.status == eng::InputFile::Absent) return {};
    if (file.status == eng::InputFile::Refused) {
        eng::logf("settings: %s; using the defaults", file.error.c_str());
        if (why) *why = file.error;
        return Settings{};
    }
    std::string what;
    if (auto s = parseSettings(file.text, what)) return *s;
    eng::logf("settings: '%s' is not a valid settings file (%s); using the defaults", path.c_str(),
              what.c_str());
    if (why) *why = what;
    return Settings{};
}

std::optional<Settings> parseSettings(const std::string& text, std::string& why) {
    const auto fail = [&](const std::string& what) {
        why = what;
        return std::nullopt;
    };
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not JSON");
    if (!json.is_object()) return fail("not a JSON object");
    Settings s;
    if (auto bad = readLevel(json, kMusicVolume, s.musicVolume)) return fail(*bad);
    if (auto bad = readLevel(json, kEffectsVolume, s.effectsVolume)) return fail(*bad);
    if (json.contains(kFullscreen)) {
        if (!json[kFullscreen].is_boolean()) return fail("'fullscreen' must be true or false");
        s.fullscreen = json[kFullscreen].get<bool>();
    }
    return s;
}

bool saveSettings(const std::string& path, const Settings& settings) {
    namespace fs = std::filesystem;
    const nlohmann::json json = {{kMusicVolume, static_cast<double>(settings.musicVolume)},
                                 {kEffectsVolume, static_cast<double>(settings.effectsVolume)},
                                 {kFullscreen, settings.fullscreen}};
    std::error_code ec;
    const fs::path target(path);
    // The error code isn't checked here: if the folder can't be made, writing the temporary file
    // fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".new";
    // Written whole and closed before it replaces the file; what could not be written is removed,
    // so a full disk leaves neither an empty file nor a stray one beside it.
    if (const std::string why = eng::writeWholeFile(temporary, json.dump(2) + "\n"); !why.empty()) {
        eng::logf("settings: %s", why.c_str());
        fs::remove(temporary, ec);
        return false;
    }
    // The temporary file sits beside the target, so the rename stays within one folder and
    // replaces an existing settings file.
    fs::rename(temporary, target, ec);
    if (ec) {
        // Logged before the clean-up, since remove() reuses `ec` and would overwrite the reason.
        eng::logf("settings: cannot write '%s' (%s)", path.c_str(), ec.message().c_str());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

AppSettings& AppSettings::instance() {
    static AppSettings settings;
    return settings;
}

void AppSettings::open(const std::string& path) {
    path_ = path;
    // Only loads: the audio hears of these levels when applyLevels() is called.
    values_ = loadSettings(path);
}

void AppSettings::openCopy(const std::string& path) {
    // The empty path is what makes save() do nothing, even if open() had set one earlier.
    path_.clear();
    values_ = loadSettings(path);
}

void AppSettings::setMusicVolume(float level) {
    values_.musicVolume = clampLevel(level);
    applyLevels();
    save();
}

void AppSettings::setEffectsVolume(float level) {
    values_.effectsVolume = clampLevel(level);
    applyLevels();
    save();
}

void AppSettings::setFullscreen(bool on) {
    values_.fullscreen = on;
    save();
}

void AppSettings::applyLevels() const {
    // There may be no director or no audio yet; the levels then stay in values_ for a later call.
    if (eng::Director* director = eng::Director::current(); director && director->hasAudio())
        director->audio().setPlayerLevels(values_.musicVolume, values_.effectsVolume);
}

void AppSettings::save() const {
    // A failed write is logged by saveSettings, and the new value still holds for this run.
    if (!path_.empty()) saveSettings(path_, values_);
}
