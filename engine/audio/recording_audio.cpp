/*
 * Plays nothing and instead records which music and effects were asked for. Preload and play
 * requests first pass the name to the locator, if there is one, then update the music fields, the
 * preload lists or the effect histories. The histories are trimmed as they grow, so a long session
 * does not grow them without bound.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace eng {

namespace {

// Drops the oldest half once a history doubles its limit, so trimming costs O(1) per item.
template <typename T>
void trimHistory(std::vector<T>& history) {
    if (history.size() < 2 * RecordingAudio::kHistoryLimit) return;
    history.erase(history.begin(),
                  history.end() - static_cast<std::ptrdiff_t>(RecordingAudio::kHistoryLimit));
}

void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

RecordingAudio::RecordingAudio(SoundResolver resolver) : locator_(std::in_place, std::move(resolver)) {}

void RecordingAudio::locate(const std::string& name) {
    if (locator_) locator_->locate(name);
}

void RecordingAudio::preloadBackgroundMusic(const std::string& name) {
    locate(name);
    addOnce(preloadedMusic_, name);
}

void RecordingAudio::playBackgroundMusic(const std::string& name, bool loop) {
    locate(name);
    music_ = name;
    musicPlaying_ = true;
    musicLoops_ = loop;
}

void RecordingAudio::stopBackgroundMusic() { musicPlaying_ = false; }

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    // std::clamp would let a NaN through, so the old volume is kept instead.
    if (std::isnan(volume)) return;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudio::preloadEffect(const std::string& name) {
    locate(name);
    addOnce(preloadedEffects_, name);
}

unsigned RecordingAudio::startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    locate(name);
    const unsigned id = nextId_++;
    effects_.push_back(PlayedEffect{name, loop, pitch, pan, gain, id});
    untakenNames_.push_back(name);
    // Only loops are tracked here; a one-shot effect leaves no id, so stopping it changes nothing.
    if (loop) loopingIds_.push_back(id);
    trimHistory(effects_);
    // Names not yet taken are trimmed as well, so a caller that takes them rarely can miss the
    // oldest.
    trimHistory(untakenNames_);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) { std::erase(loopingIds_, id); }

void RecordingAudio::stopAllEffects() { loopingIds_.clear(); }

// Hands the names over and leaves an empty list for the next take; effects_ is untouched.
std::vector<std::string> RecordingAudio::takeEffectNames() { return std::exchange(untakenNames_, {}); }

}  // namespace eng
