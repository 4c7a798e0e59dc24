/*
 * Clamps the player's two levels to 0 to 1, keeping the old one for a NaN, and stores both before
 * applyPlayerLevels runs.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioEngine::~AudioEngine() = default;

void AudioEngine::setPlayerLevels(float music, float effects) {
    const auto level = [](float v, float old) { return std::isnan(v) ? old : std::clamp(v, 0.0f, 1.0f); };
    musicLevel_ = level(music, musicLevel_);
    effectsLevel_ = level(effects, effectsLevel_);
    applyPlayerLevels();
}

}  // namespace eng
