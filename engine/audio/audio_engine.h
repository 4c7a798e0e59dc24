#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Maps a sound's asset name ("bgmusic.wav") to a file path; "" when there is no such file.
using SoundResolver = std::function<std::string(const std::string& name)>;

// Background music (one stream) and sound effects (many at once), addressed by asset name.
class AudioEngine {
public:
    virtual ~AudioEngine();

    virtual void preloadBackgroundMusic(const std::string& name) = 0;
    virtual void playBackgroundMusic(const std::string& name, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0 to 1
    virtual float backgroundMusicVolume() const = 0;
    // The music last asked for, kept after it is stopped; "" before any.
    virtual std::string currentMusic() const = 0;

    virtual void preloadEffect(const std::string& name) = 0;
    // pitch 1 is the recorded pitch, pan -1 (left) to 1 (right), gain 0 to 1. Returns an id for
    // stopEffect; ids are never reused.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) {
        return startEffect(name, loop, pitch, pan, gain);
    }
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    // Names of the effects played since the last take, in order (for snapshots).
    virtual std::vector<std::string> takeEffectNames() = 0;

protected:
    virtual unsigned startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) = 0;
};

}  // namespace eng
