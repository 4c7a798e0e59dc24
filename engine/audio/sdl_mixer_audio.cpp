#include "engine/audio/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/audio/pcm_resample.h"
#include "engine/audio/wav_layout.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_subsystem_lock.h"

namespace eng {

namespace {

// Pitches are cached per hundredth; the range keeps a resampled copy at most 4 times the original.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// 1.234 gives 123 and 0.1 is clamped to 25. NaN must be handled by the caller, as clamp lets it
// through.
long pitchHundredths(float pitch) { return std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f); }

int mixVolume(float gain) {
    // clamp passes NaN on and lround has no defined result for it, so NaN means full volume.
    if (std::isnan(gain)) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pan -1 is full left, 1 full right; the near side stays at full level.
void applyPanning(int channel, float pan) {
    if (std::isnan(pan)) pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    const auto level = [](float scale) { return static_cast<Uint8>(std::lround(255.0f * scale)); };
    // Pan 0.5 gives left 128 and right 255.
    const Uint8 left = pan <= 0.0f ? 255 : level(1.0f - pan);
    const Uint8 right = pan >= 0.0f ? 255 : level(1.0f + pan);
    Mix_SetPanning(channel, left, right);  // fails harmlessly on a mono device
}

// Call this straight after the failed load, since Mix_GetError reports only the latest error.
void logLoadFailure(const std::string& name) {
    logf("audio: cannot load sound '%s' (%s)", name.c_str(), Mix_GetError());
}

// A WAV whose chunks cannot hold its sound is refused by name before the mixer sees it.
bool wavHolds(const std::string& name, const std::string& path) {
    const std::string problem = wavFileProblem(path);
    if (problem.empty()) return true;
    logf("audio: cannot load sound '%s' (%s)", name.c_str(), problem.c_str());
    return false;
}

// The device's opening, on whichever thread: the subsystem's start under the engine's lock,
// SDL's error read on the same thread (SDL keeps one per thread). "" when the device is open. On
// failure the subsystem is stopped unless the process keeps it to its end: stopping it waits for
// SDL's ALSA device watcher, which sleeps in steps of 100 ms.
std::string openDevice(SdlMixerAudio::DeviceClose close) {
    {
        const std::lock_guard lock(sdlSubsystemLock());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    }
    if (Mix_OpenAudio(SdlMixerAudio::kFrequency, MIX_DEFAULT_FORMAT, 2, SdlMixerAudio::kChunkFrames) == 0)
        return "";
    std::string error = Mix_GetError();
    if (close == SdlMixerAudio::DeviceClose::onDestroy) {
        const std::lock_guard lock(sdlSubsystemLock());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return error.empty() ? "unknown error" : error;
}

void logNoDevice(const std::string& error) {
    logf("audio: no audio device (%s); playing silently", error.c_str());
}

}  // namespace

std::unique_ptr<AudioEngine> SdlMixerAudio::create(SoundResolver resolver, DeviceClose close) {
    if (const std::string error = openDevice(close); !error.empty()) {
        logNoDevice(error);
        return std::make_unique<RecordingAudio>(std::move(resolver));
    }
    return std::unique_ptr<AudioEngine>(new SdlMixerAudio(std::move(resolver), close, Device::open));
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::createOpeningLater(SoundResolver resolver, DeviceClose close) {
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(resolver), close, Device::waiting));
}

SdlMixerAudio::SdlMixerAudio(SoundResolver resolver, DeviceClose close, Device device)
    : locator_(std::move(resolver)), close_(close), device_(device) {
    if (device_ == Device::open) setUpMixer();
}

void SdlMixerAudio::setUpMixer() {
    const int channels = Mix_AllocateChannels(kMixChannels);
    channelOwners_.assign(static_cast<std::size_t>(std::max(channels, 0)), 0);
    int frequency = 0;
    Mix_QuerySpec(&frequency, &deviceFormat_, &deviceChannels_);
    applyPlayerLevels();
}

int SDLCALL SdlMixerAudio::runOpening(void* self) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    audio->openError_ = openDevice(audio->close_);
    audio->openSucceeded_ = audio->openError_.empty();
    audio->openFinished_.store(true, std::memory_order_release);
    return 0;
}

void SdlMixerAudio::startOpening() {
    device_ = Device::opening;
    opener_.reset(SDL_CreateThread(runOpening, "audio-open", this));
    if (!opener_) {
        // No thread to be had: opened here, as create does.
        runOpening(this);
    }
}

void SdlMixerAudio::update() {
    if (device_ == Device::waiting) startOpening();
    if (device_ == Device::opening && openFinished_.load(std::memory_order_acquire)) takeUpDevice();
}

void SdlMixerAudio::waitForDevice() {
    if (device_ == Device::waiting) startOpening();
    if (device_ == Device::opening) takeUpDevice();
}

void SdlMixerAudio::takeUpDevice() {
    opener_.reset();
    if (!openSucceeded_) {
        device_ = Device::none;
        logNoDevice(openError_);
        return;
    }
    device_ = Device::open;
    setUpMixer();
    for (const std::string& name : recording_.preloadedMusic()) music(name);
    for (const std::string& name : recording_.preloadedEffects()) chunk(name);
    if (recording_.isBackgroundMusicPlaying()) {
        if (Mix_Music* loaded = music(recording_.currentMusic()))
            Mix_PlayMusic(loaded, recording_.musicLoops() ? -1 : 0);
    }
    // A loop (an engine's hum) started before the device opened would otherwise never sound.
    for (const unsigned id : recording_.loopingEffects()) {
        const auto& effects = recording_.effects();
        const auto found =
            std::find_if(effects.begin(), effects.end(), [id](const PlayedEffect& e) { return e.id == id; });
        if (found == effects.end()) continue;
        playOnChannel(chunkAtPitch(found->name, found->pitch), true, found->pan, found->gain, id);
    }
}

SdlMixerAudio::~SdlMixerAudio() {
    // An opening under way is waited for (it cannot be called off): the device it opens is closed
    // below like any other.
    opener_.reset();
    const bool deviceOpen = device_ == Device::open || (device_ == Device::opening && openSucceeded_);
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    pitchedChunks_.clear();
    chunks_.clear();
    music_.clear();
    // Nothing of ours is left for the mixer's thread to touch (no callbacks are hooked).
    if (close_ == DeviceClose::withProcess) return;
    Mix_CloseAudio();
    const std::lock_guard lock(sdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlMixerAudio::music(const std::string& name) {
    if (const auto found = music_.find(name); found != music_.end()) return found->second.get();
    MusicPtr loaded;
    if (const std::string path = locator_.locate(name); !path.empty() && wavHolds(name, path)) {
        // Told apart by its first bytes, not its name: a pack may carry Ogg Vorbis under a .wav
        // name (the browser's does).
        loaded.reset(Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
        if (!loaded) logLoadFailure(name);
    }
    return music_.emplace(name, std::move(loaded)).first->second.get();
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& name) {
    if (const auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
    ChunkPtr loaded;
    if (const std::string path = locator_.locate(name); !path.empty() && wavHolds(name, path)) {
        loaded.reset(Mix_LoadWAV(path.c_str()));
        if (!loaded) logLoadFailure(name);
    }
    return chunks_.emplace(name, std::move(loaded)).first->second.get();
}

Mix_Chunk* SdlMixerAudio::chunkAtPitch(const std::string& name, float pitch) {
    Mix_Chunk* original = chunk(name);
    const long hundredths = std::isnan(pitch) ? 100 : pitchHundredths(pitch);
    // Pitches that round to 100, such as 1.004, share the original and need no copy.
    if (original == nullptr || hundredths == 100) return original;
    if (deviceFormat_ != AUDIO_S16SYS) {
        // Mix_LoadWAV converts to the device format; only 16-bit devices are resampled here.
        if (!pitchUnsupportedLogged_)
            logf("audio: pitch is not supported on this device; playing at pitch 1");
        pitchUnsupportedLogged_ = true;
        return original;
    }

    // Pitch 1.5 of "hit" is kept under "hit@150", and so is 1.501.
    const std::string key = name + '@' + std::to_string(hundredths);
    if (const auto found = pitchedChunks_.find(key); found != pitchedChunks_.end())
        return found->second.chunk.get();

    // alen counts bytes, so it is halved to get 16-bit samples, with the channels interleaved.
    std::vector<int16_t> samples(original->alen / sizeof(int16_t));
    std::memcpy(samples.data(), original->abuf, samples.size() * sizeof(int16_t));
    PitchedChunk pitched;
    pitched.samples = resampleForPitch(samples, deviceChannels_, static_cast<double>(hundredths) / 100.0);
    // When resampling yields nothing, or the mixer refuses the chunk below, the sound plays at its
    // own pitch and no copy is cached.
    if (pitched.samples.empty()) return original;
    pitched.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                          static_cast<Uint32>(pitched.samples.size() * sizeof(int16_t))));
    if (!pitched.chunk) return original;
    // Moving a vector keeps its heap buffer, so the chunk's pointer into samples still holds once
    // both are in the map.
    return pitchedChunks_.emplace(key, std::move(pitched)).first->second.chunk.get();
}

void SdlMixerAudio::preloadBackgroundMusic(const std::string& name) {
    recording_.preloadBackgroundMusic(name);
    if (hasDevice()) music(name);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& name, bool loop) {
    recording_.playBackgroundMusic(name, loop);
    if (!hasDevice()) return;
    Mix_HaltMusic();
    if (Mix_Music* loaded = music(name)) Mix_PlayMusic(loaded, loop ? -1 : 0);
}

void SdlMixerAudio::stopBackgroundMusic() {
    recording_.stopBackgroundMusic();
    if (hasDevice()) Mix_HaltMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return hasDevice() ? Mix_PlayingMusic() != 0 : recording_.isBackgroundMusicPlaying();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    recording_.setBackgroundMusicVolume(volume);
    if (hasDevice()) Mix_VolumeMusic(mixVolume(recording_.backgroundMusicVolume() * musicLevel()));
}

void SdlMixerAudio::applyPlayerLevels() {
    if (!hasDevice()) return;  // applied when the device is taken up
    Mix_VolumeMusic(mixVolume(recording_.backgroundMusicVolume() * musicLevel()));
    // The mixer's master level scales every channel, those playing included.
    Mix_MasterVolume(mixVolume(effectsLevel()));
}

void SdlMixerAudio::preloadEffect(const std::string& name) {
    recording_.preloadEffect(name);
    if (hasDevice()) chunk(name);
}

unsigned SdlMixerAudio::startEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    const unsigned id = recording_.playEffect(name, loop, pitch, pan, gain);
    if (hasDevice()) playOnChannel(chunkAtPitch(name, pitch), loop, pan, gain, id);
    return id;
}

void SdlMixerAudio::playOnChannel(Mix_Chunk* sound, bool loop, float pan, float gain, unsigned id) {
    if (sound == nullptr) return;
    // Volume and panning go on a free channel before it starts, so no buffer plays with stale ones.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelOwners_.size()) return;  // all busy
    Mix_Volume(channel, mixVolume(gain));
    applyPanning(channel, pan);
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) >= 0)
        channelOwners_[static_cast<std::size_t>(channel)] = id;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    recording_.stopEffect(id);
    if (id == 0) return;  // owner 0 marks channels nothing was started on
    for (std::size_t channel = 0; channel < channelOwners_.size(); ++channel) {
        if (channelOwners_[channel] != id) continue;
        // The effect may have ended by itself with its id still here; halting an idle channel does
        // nothing.
        Mix_HaltChannel(static_cast<int>(channel));
        channelOwners_[channel] = 0;
    }
}

void SdlMixerAudio::stopAllEffects() {
    recording_.stopAllEffects();
    if (hasDevice()) Mix_HaltChannel(-1);
    std::fill(channelOwners_.begin(), channelOwners_.end(), 0);
}

int SdlMixerAudio::playingChannelCount() const { return hasDevice() ? Mix_Playing(-1) : 0; }

}  // namespace eng
