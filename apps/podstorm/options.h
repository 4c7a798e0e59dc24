#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool headless = false;
    std::string script;
    std::string save;  // empty: the default save file
    std::string assets;
    std::string start;  // empty: the splash, as a normal launch
    std::optional<long> frames;
    std::string dump;
    std::string screenshot;
    int width = 960;
    int height = 640;
    bool fullscreen = false;
    std::string record;       // write the run's input log here
    std::string replay;       // play this input log back, headless
    bool bot = false;         // the autoplayer plays
    bool desktopAds = false;  // headless: the window's advertising provider instead of the scripted one
    long botSeed = 1;
    std::vector<std::string> sets;  // the window: NAME=VALUE fields of screens' state to write
};

// $XDG_DATA_HOME/podstorm (or ~/.local/share/podstorm).
std::string defaultDataDir();
std::string defaultSavePath();
// The generated pack next to the program, else the build tree's.
std::string defaultAssetDir();
