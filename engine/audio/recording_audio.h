#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_locator.h"

namespace eng {

struct PlayedEffect {
    std::string name;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    unsigned id = 0;

    bool operator==(const PlayedEffect&) const = default;
};

// Plays nothing and remembers everything: the music state, each effect as the game asked for it, and
// the preloads. The headless backend, and the bookkeeping inside the real one.
class RecordingAudio : public AudioEngine {
public:
    // Histories keep at least this many of their most recent items; older ones are dropped in bulk.
    static constexpr std::size_t kHistoryLimit = 10000;

    RecordingAudio() = default;
    // With a resolver, names that resolve to no file are logged once each, as the real backend does.
    explicit RecordingAudio(SoundResolver resolver);

    void preloadBackgroundMusic(const std::string& name) override;
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    std::string currentMusic() const override { return music_; }

    void preloadEffect(const std::string& name) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    std::vector<std::string> takeEffectNames() override;

    bool musicLoops() const { return musicLoops_; }
    const std::vector<PlayedEffect>& effects() const { return effects_; }
    // Each name once, in the order first preloaded.
    const std::vector<std::string>& preloadedMusic() const { return preloadedMusic_; }
    const std::vector<std::string>& preloadedEffects() const { return preloadedEffects_; }
    // Looping effects that have not been stopped, oldest first.
    const std::vector<unsigned>& loopingEffects() const { return loopingIds_; }

protected:
    unsigned startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;

private:
    void locate(const std::string& name);

    std::optional<SoundLocator> locator_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    std::vector<std::string> preloadedMusic_;
    std::vector<std::string> preloadedEffects_;
    std::vector<PlayedEffect> effects_;
    std::vector<std::string> untakenNames_;
    std::vector<unsigned> loopingIds_;
    unsigned nextId_ = 1;
};

}  // namespace eng
