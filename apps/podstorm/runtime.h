#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/store/key_value_store.h"
#include "options.h"

class AppDelegate;

// A frame of the runs driven without a window (the headless driver, the simulations): the game
// stepped at 60 frames a second.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Everything one run of the game needs, built in dependency order and torn down in reverse:
// the store and audio outlive the director, whose scenes use them to the last.
class Runtime {
public:
    Runtime(const Options& options, eng::Clock& clock, std::unique_ptr<eng::AudioEngine> audio);
    ~Runtime();

    // The application's launch: start-up steps, then the first screen. False when the named
    // first screen does not exist.
    bool launch(const std::string& firstScreen, std::string* error);
    void enterBackground();
    void enterForeground();

    eng::Director& director() { return *director_; }
    eng::KeyValueStore& store() { return *store_; }
    eng::AudioEngine& audio() { return *audio_; }

private:
    std::unique_ptr<eng::KeyValueStore> store_;
    std::unique_ptr<eng::AudioEngine> audio_;
    std::unique_ptr<eng::Director> director_;
    std::unique_ptr<AppDelegate> app_;
};

// The asset search paths: a player's folder before the default pack.
void setUpAssetPaths(const Options& options);
// Resolves a sound's asset name to a file through the asset search paths.
std::string resolveSound(const std::string& name);
