#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/sound_locator.h"

namespace eng {

// Audio through SDL2_mixer. The bookkeeping (music state, effects played) is kept by an inner
// RecordingAudio, so snapshots read the same in the window as headless. Only one may exist at a time:
// it owns the mixer device.
class SdlMixerAudio : public AudioEngine {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChunkFrames = 1024;
    static constexpr int kMixChannels = 32;

    // When the device closes. Closing joins SDL's audio thread, which first sleeps two buffers
    // (about 46 ms) to let the sound drain. A program that destroys its audio only on its way out
    // can leave the device to the end of the process: the sounds stop and are freed, the device
    // plays silence until the process ends, and nothing waits.
    enum class DeviceClose { onDestroy, withProcess };

    // A SdlMixerAudio, or a RecordingAudio (logged) when there is no audio device.
    static std::unique_ptr<AudioEngine> create(SoundResolver resolver,
                                               DeviceClose close = DeviceClose::onDestroy);

    // Opening the device (SDL trying its drivers, ALSA's search for a card) can take a hundred
    // milliseconds; this one opens it on its own thread, started by the first update(), so the first
    // frame does not wait. Until the device is taken up every request is recorded; then the music
    // asked for, its volume, the player's levels, the preloads and the looping effects not stopped
    // are applied. One-shot effects asked for meanwhile are not heard. Without a device it stays
    // silent and records, as create's fallback does.
    static std::unique_ptr<SdlMixerAudio> createOpeningLater(SoundResolver resolver, DeviceClose close);

    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preloadBackgroundMusic(const std::string& name) override;
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return recording_.backgroundMusicVolume(); }
    std::string currentMusic() const override { return recording_.currentMusic(); }

    void preloadEffect(const std::string& name) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    std::vector<std::string> takeEffectNames() override { return recording_.takeEffectNames(); }
    void update() override;

    // Waits for an opening under way (starting it if it was not) and takes the device up.
    void waitForDevice();
    bool hasDevice() const { return device_ == Device::open; }

    const RecordingAudio& recording() const { return recording_; }
    // Mixer channels sounding right now.
    int playingChannelCount() const;

protected:
    void applyPlayerLevels() override;
    unsigned startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;

private:
    struct MusicFree {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // SDL's own thread, not std::thread: SDL frees what it keeps per thread (its error text) only
    // for threads it started.
    struct ThreadJoin {
        void operator()(SDL_Thread* thread) const { SDL_WaitThread(thread, nullptr); }
    };
    using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // A chunk over samples this object owns (the mixer does not copy them). Members in this order so
    // the chunk is freed before its samples.
    struct PitchedChunk {
        std::vector<int16_t> samples;
        ChunkPtr chunk;
    };

    // waiting: opened later, not started; opening: the thread runs; none: no device, silent.
    enum class Device { waiting, opening, open, none };

    SdlMixerAudio(SoundResolver resolver, DeviceClose close, Device device);

    void startOpening();
    static int SDLCALL runOpening(void* self);
    // Joins the opening thread; with a device, applies what was asked for meanwhile.
    void takeUpDevice();
    void setUpMixer();
    void playOnChannel(Mix_Chunk* sound, bool loop, float pan, float gain, unsigned id);

    // Loaded on first use; a name that is missing or fails to load stays null and is not retried.
    Mix_Music* music(const std::string& name);
    Mix_Chunk* chunk(const std::string& name);
    Mix_Chunk* chunkAtPitch(const std::string& name, float pitch);

    RecordingAudio recording_;
    SoundLocator locator_;
    DeviceClose close_;
    std::map<std::string, MusicPtr> music_;
    std::map<std::string, ChunkPtr> chunks_;
    std::map<std::string, PitchedChunk> pitchedChunks_;
    std::vector<unsigned> channelOwners_;  // effect id last started on each channel
    int deviceChannels_ = 2;
    Uint16 deviceFormat_ = MIX_DEFAULT_FORMAT;
    bool pitchUnsupportedLogged_ = false;

    Device device_;
    std::unique_ptr<SDL_Thread, ThreadJoin> opener_;  // reset joins
    // Written by the opener before it sets openFinished_, read after the join.
    bool openSucceeded_ = false;
    std::string openError_;
    std::atomic<bool> openFinished_{false};
};

}  // namespace eng
