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

    // Called by the program once a frame, after the frame is shown: a backend whose device opens
    // in the background starts opening it and takes it up here.
    virtual void update() {}

    // The player's own levels, 0 to 1, over everything the game asks for: the music plays at
    // music volume x music level and each effect at its gain x effects level. The game's own
    // volumes read back as it set them.
    void setPlayerLevels(float music, float effects);
    float musicLevel() const { return musicLevel_; }
    float effectsLevel() const { return effectsLevel_; }

protected:
    // Called after the player's levels change, for a backend to apply them to what is playing.
    virtual void applyPlayerLevels() {}

    virtual unsigned startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) = 0;

private:
    float musicLevel_ = 1.0f;
    float effectsLevel_ = 1.0f;
};

}  // namespace eng
