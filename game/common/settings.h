#pragma once

#include <optional>
#include <string>

// The player's own settings, kept apart from the save: levels of music and effects (0 to 1 over
// the game's own volumes) and full screen.
struct Settings {
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool fullscreen = false;
    bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/podstorm/settings.json (or ~/.config/podstorm/settings.json).
std::string defaultSettingsPath();

// The settings in the file: defaults when there is none; defaults and a log line naming the file
// when it is not a valid settings file. `why` (if given) says what was wrong.
Settings loadSettings(const std::string& path, std::string* why = nullptr);
// The same reading of a settings file's text; nullopt, with `why`, when it is not valid.
std::optional<Settings> parseSettings(const std::string& text, std::string& why);
// Writes the settings (the folder is made if needed) through a temporary file, so a crash never
// leaves half a file. False, logged, when it cannot be written.
bool saveSettings(const std::string& path, const Settings& settings);

// The settings of this run: where they live and what they are. The pause overlay and the window
// change them; in the player's own game each change is written at once.
class AppSettings {
public:
    static AppSettings& instance();

    // Reads the file at `path` and keeps it as the place to write to: the player's own game.
    void open(const std::string& path);
    // Reads the file at `path` as this run's own copy, which changes never reach: headless runs,
    // the autoplayer and the balance runs must not rewrite the player's settings (and two equal
    // runs must not differ because the first one changed the file).
    void openCopy(const std::string& path);
    const Settings& values() const { return values_; }
    const std::string& path() const { return path_; }

    // Each sets, applies to the audio (the levels) and writes.
    void setMusicVolume(float level);
    void setEffectsVolume(float level);
    void setFullscreen(bool on);
    // Hands the levels to the running audio engine.
    void applyLevels() const;

private:
    void save() const;

    std::string path_;
    Settings values_;
};
