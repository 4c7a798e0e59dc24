/*
 * These tests run the SDL_mixer engine against SDL's dummy driver, or against a driver name that
 * does not exist, so no sound hardware is needed. Each picks its driver through the environment
 * before creating an engine, and most write small WAV files into a temporary folder that a
 * resolver maps to sound names. Checks combine the engine's own answers with direct SDL and
 * SDL_mixer queries, which show what the device is really doing. Because the device, the
 * environment and the log belong to the whole process, an engine has to be destroyed and its
 * subsystem shut down before the next case starts.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer_audio.h"
#include "engine/platform/log.h"

namespace {

// Writes the low byte first, whatever the machine's own byte order: 22050 is 0x5622, so two bytes
// come out as 22 56. Bytes above the requested count are dropped.
void putLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of a short sine tone.
void writeToneWav(const std::string& path, int sampleRate, int frames) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the fmt chunk with
    // its header and 8 for the data header, 36 in all, plus the samples. With 2205 frames that is
    // 36 + 4410 = 4446.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);  // fmt chunk size
    putLittleEndian(out, 1, 2);   // PCM
    putLittleEndian(out, 1, 2);   // mono
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // byte rate
    putLittleEndian(out, 2, 2);                                      // block align
    putLittleEndian(out, 16, 2);                                     // bits per sample
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        const double phase = 2.0 * M_PI * 440.0 * i / sampleRate;
        // Going through uint16_t turns a negative sample into its two's complement pattern, so -1
        // is written as FF FF. The peak of 8000 stays well inside the 16-bit range.
        putLittleEndian(
            out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(8000.0 * std::sin(phase)))), 2);
    }
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test runner may choose a driver for the whole process; each test here picks its own.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver_ = driver;
        eng::setLogEcho(false);
        eng::takeLogLines();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string. The
        // folder is stored only once it has been created; if that fails, the test body is skipped
        // but TearDown still runs, with an empty path.
        std::string pattern = (std::filesystem::temp_directory_path() / "sdlaudio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // An unset variable and a set one are restored differently, which is why the saved value
        // is optional. Leaving a test's choice in place would change the driver for later tests in
        // the process.
        if (savedDriver_) {
            setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a cleanup problem cannot
        // fail the test.
        std::filesystem::remove_all(folder_, ec);
        eng::takeLogLines();
        eng::setLogEcho(true);
    }

    // The returned resolver owns its map, so it stays valid inside an engine that outlives this
    // call. Names not in the map resolve to an empty path.
    eng::SoundResolver resolverFor(std::map<std::string, std::string> files) const {
        return [files = std::move(files)](const std::string& name) {
            const auto found = files.find(name);
            return found == files.end() ? std::string() : found->second;
        };
    }

    std::filesystem::path folder_;
    std::optional<std::string> savedDriver_;
};

TEST_F(SdlMixerAudioTest, PlaysGeneratedSoundsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // This is only a probe. The matching quit undoes it, so the engine starts with the audio
    // subsystem down and the later SDL_WasInit checks are not thrown off by an extra count.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio here: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    const std::string tone = (folder_ / "tone.wav").string();
    const std::string broken = (folder_ / "broken.wav").string();
    // 2205 frames at 22050 Hz last a tenth of a second, too short to rely on a one-shot still
    // playing when it is counted.
    writeToneWav(tone, 22050, 2205);
    std::ofstream(broken, std::ios::binary) << "RIFF but nothing a mixer could read";

    std::unique_ptr<eng::AudioEngine> engine =
        eng::SdlMixerAudio::create(resolverFor({{"tone.wav", tone}, {"broken.wav", broken}}));
    // The factory returns the base type and falls back to another engine when no device opens, so
    // the cast both reaches the mixer-only methods and proves that the device opened.
    auto* audio = dynamic_cast<eng::SdlMixerAudio*>(engine.get());
    ASSERT_NE(audio, nullptr) << "the dummy driver always opens; log: "
                              << ::testing::PrintToString(eng::takeLogLines());
    EXPECT_TRUE(eng::takeLogLines().empty());

    audio->preloadEffect("tone.wav");
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "tone.wav");
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.5f);

    // Looping effects keep their channels busy, so the counts do not depend on timing.
    const unsigned plain = audio->playEffect("tone.wav", true);
    const unsigned pitchedUp = audio->playEffect("tone.wav", true, 1.5f, -0.7f, 0.4f);
    const unsigned pitchedDown = audio->playEffect("tone.wav", true, 0.5f, 1.0f, 1.0f);
    // The background music is playing too but is not counted, as SDL_mixer keeps music apart from
    // its effect channels.
    EXPECT_EQ(audio->playingChannelCount(), 3);
    audio->stopEffect(pitchedUp);
    EXPECT_EQ(audio->playingChannelCount(), 2);
    // This one-shot may end at any moment, so its channel is not counted. It only gives
    // stopAllEffects a non-looping, pitched sound to deal with.
    audio->playEffect("tone.wav", false, 1.25f);
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingChannelCount(), 0);
    EXPECT_LT(plain, pitchedUp);
    EXPECT_LT(pitchedUp, pitchedDown);

    // Missing and unreadable sounds are reported once each and play nothing.
    audio->playEffect("ghost.wav");
    audio->playEffect("ghost.wav");
    audio->playEffect("broken.wav", true);
    // Asking for the broken file at another pitch adds no second log line, so the report is tied
    // to the name and not to the pitched variant.
    audio->playEffect("broken.wav", true, 2.0f);
    EXPECT_EQ(audio->playingChannelCount(), 0);
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "audio: missing sound 'ghost.wav'");
    // A result of 0 from rfind with start position 0 means that the line begins with this text.
    // What follows is the reason for the failure, which is not fixed here.
    EXPECT_EQ(lines[1].rfind("audio: cannot load sound 'broken.wav'", 0), 0u) << lines[1];

    // The bookkeeping matches what a headless run would record.
    EXPECT_EQ(audio->takeEffectNames(),
              (std::vector<std::string>{"tone.wav", "tone.wav", "tone.wav", "tone.wav", "ghost.wav",
                                        "ghost.wav", "broken.wav", "broken.wav"}));
    EXPECT_EQ(audio->recording().preloadedEffects(), std::vector<std::string>{"tone.wav"});

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioTest, AWavClaimingDataItDoesNotHoldIsRefusedByName) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio here: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A tone's header with its data chunk's length set to 4 GB and its samples cut off.
    const std::string tone = (folder_ / "tone.wav").string();
    writeToneWav(tone, 22050, 2205);
    std::string bytes;
    {
        std::ifstream in(tone, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The header written above is exactly 44 bytes long, and its last four, from offset 40, hold
    // the data length. Filling them with FF claims 4294967295 bytes while none follow.
    bytes.resize(44);
    bytes.replace(40, 4, "\xff\xff\xff\xff");
    const std::string vast = (folder_ / "vast.wav").string();
    std::ofstream(vast, std::ios::binary) << bytes;

    std::unique_ptr<eng::AudioEngine> engine = eng::SdlMixerAudio::create(resolverFor({{"vast.wav", vast}}));
    auto* audio = dynamic_cast<eng::SdlMixerAudio*>(engine.get());
    ASSERT_NE(audio, nullptr);
    // Drops anything logged while opening, so the exact comparison below sees only the two load
    // failures.
    eng::takeLogLines();
    audio->playEffect("vast.wav", true);
    audio->playBackgroundMusic("vast.wav", true);
    EXPECT_EQ(audio->playingChannelCount(), 0);
    EXPECT_EQ(eng::takeLogLines(),
              (std::vector<std::string>{"audio: cannot load sound 'vast.wav' (its data chunk claims "
                                        "4294967295 bytes where the file has 0)",
                                        "audio: cannot load sound 'vast.wav' (its data chunk claims "
                                        "4294967295 bytes where the file has 0)"}))
        << "once as an effect, once as music";
}

// Destroyed while sounds play: either way they stop and are freed; the device closes now, or is
// left open (silent) for the process's end so that quitting does not wait for it to drain.
TEST_F(SdlMixerAudioTest, DestroyingStopsTheSoundsAndClosesTheDeviceWhenAskedTo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio here: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::string tone = (folder_ / "tone.wav").string();
    writeToneWav(tone, 22050, 2205);
    using Close = eng::SdlMixerAudio::DeviceClose;
    for (const Close close : {Close::onDestroy, Close::withProcess}) {
        SCOPED_TRACE(close == Close::onDestroy ? "onDestroy" : "withProcess");
        std::unique_ptr<eng::AudioEngine> engine =
            eng::SdlMixerAudio::create(resolverFor({{"tone.wav", tone}}), close);
        ASSERT_NE(dynamic_cast<eng::SdlMixerAudio*>(engine.get()), nullptr);
        engine->playBackgroundMusic("tone.wav", true);
        engine->playEffect("tone.wav", true);
        // The channel argument -1 counts all effect channels. The result is 1 and not 2 because
        // the looping music is not on a channel.
        ASSERT_EQ(Mix_Playing(-1), 1);
        engine.reset();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns 0 when no device is open, so it can be asked safely after the
        // engine is gone.
        const bool open = Mix_QuerySpec(&frequency, &format, &channels) != 0;
        EXPECT_EQ(open, close == Close::withProcess);
        if (open) {
            EXPECT_EQ(Mix_Playing(-1), 0);
            EXPECT_EQ(Mix_PlayingMusic(), 0);
            Mix_CloseAudio();  // what the process's end does, so the next case opens afresh
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        // SDL counts subsystem starts, so a zero here also shows that each start was matched by a
        // quit.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

// Opened later, the device opens only once the program asks (update or waitForDevice), so what is
// asked for first is asked for before the device exists; taking the device up applies it.
TEST_F(SdlMixerAudioTest, WhatIsAskedForBeforeTheDeviceOpensIsAppliedWhenItOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio here: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::string tone = (folder_ / "tone.wav").string();
    writeToneWav(tone, 22050, 2205);

    // musicPlaying is the value expected from Mix_PlayingMusic once the device is up.
    struct Case {
        const char* name;
        bool stopMusicFirst;
        int musicPlaying;
    };
    for (const Case& c :
         {Case{"music asked for", false, 1}, Case{"music asked for, then stopped", true, 0}}) {
        SCOPED_TRACE(c.name);
        auto audio = eng::SdlMixerAudio::createOpeningLater(resolverFor({{"tone.wav", tone}}),
                                                            eng::SdlMixerAudio::DeviceClose::onDestroy);
        // The first level scales music and the second scales effects, as the two mixer volumes
        // checked below show. Both are set before a device exists and so have to be remembered.
        audio->setPlayerLevels(0.5f, 0.25f);
        audio->setBackgroundMusicVolume(0.75f);
        audio->preloadEffect("tone.wav");
        audio->playBackgroundMusic("tone.wav", true);
        if (c.stopMusicFirst) audio->stopBackgroundMusic();
        audio->playEffect("tone.wav");                                 // one-shot: not heard
        audio->playEffect("tone.wav", true, 1.0f, 0.3f, 0.6f);         // a loop: started on opening
        // The inner call runs first and its id goes straight to stopEffect. Ids must therefore
        // work before the device opens, and a stopped loop must not start later.
        audio->stopEffect(audio->playEffect("tone.wav", true, 0.5f));  // a loop stopped already
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0)
            << "the device opened before it was asked";
        EXPECT_FALSE(audio->hasDevice());
        // Without a device, this answer comes from the record of requests, while the channel count
        // stays at 0 because nothing is really playing.
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), !c.stopMusicFirst);  // as recorded meanwhile
        EXPECT_EQ(audio->playingChannelCount(), 0);

        // No update call comes before this, so waitForDevice has to start the opening itself as
        // well as wait for it and apply the stored requests.
        audio->waitForDevice();
        ASSERT_TRUE(audio->hasDevice()) << ::testing::PrintToString(eng::takeLogLines());
        EXPECT_EQ(Mix_PlayingMusic(), c.musicPlaying);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), !c.stopMusicFirst);
        // Passing -1 reads a volume without changing it. The music volume and the player's level
        // multiply: 0.75 x 0.5 x 128 = 48.
        EXPECT_EQ(Mix_VolumeMusic(-1), 48);  // 0.75 x 0.5 of 128
        // The effects level alone sets the master volume: 0.25 x 128 = 32.
        EXPECT_EQ(Mix_MasterVolume(-1), 32);
        // Of the three effects requested earlier, only the loop that was never stopped gets a
        // channel. All three names still appear in the record.
        EXPECT_EQ(audio->playingChannelCount(), 1);
        EXPECT_EQ(audio->takeEffectNames(), (std::vector<std::string>{"tone.wav", "tone.wav", "tone.wav"}));
        // Taken up, it plays as one opened at once.
        audio->playEffect("tone.wav", true);
        EXPECT_EQ(audio->playingChannelCount(), 2);
        audio.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

// Quitting before the device is taken up neither hangs nor leaves the device open: never started,
// or destroyed while its thread opens it.
TEST_F(SdlMixerAudioTest, DestroyedBeforeItsDeviceIsTakenUpItClosesCleanly) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "opening under way" : "never started");
        auto audio = eng::SdlMixerAudio::createOpeningLater(resolverFor({}),
                                                            eng::SdlMixerAudio::DeviceClose::onDestroy);
        audio->playBackgroundMusic("none.wav", true);
        // One update starts the opening, and the engine is destroyed straight afterwards. The
        // destructor may thus meet the opening at any stage and must still leave the subsystem
        // down.
        if (started) audio->update();
        audio.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

TEST_F(SdlMixerAudioTest, OpenedLaterWithoutADeviceItRecordsSilently) {
    // SDL fails to start audio with a driver name it does not know, so this path runs the same way
    // on machines that do have sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio =
        eng::SdlMixerAudio::createOpeningLater(resolverFor({}), eng::SdlMixerAudio::DeviceClose::onDestroy);
    audio->playBackgroundMusic("theme.wav", false);
    audio->waitForDevice();
    EXPECT_FALSE(audio->hasDevice());
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("audio: no audio device (", 0), 0u) << lines[0];
    // With no device, the recorded state goes on answering, so music counts as playing until it is
    // stopped. Game code that asks sees the same answers as with sound.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "theme.wav");
    audio->playEffect("button.wav");
    audio->update();  // nothing left to take up
    EXPECT_EQ(audio->takeEffectNames(), std::vector<std::string>{"button.wav"});
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlMixerAudioTest, WithoutADeviceItRecordsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<eng::AudioEngine> engine = eng::SdlMixerAudio::create(resolverFor({}));
    // A failed opening gives a working engine of another type, not null, so callers need no null
    // check for a machine without sound.
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(dynamic_cast<eng::SdlMixerAudio*>(engine.get()), nullptr);
    const std::vector<std::string> lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("audio: no audio device (", 0), 0u) << lines[0];
    // The text between the two checked parts is left open, as it depends on the error behind the
    // failure.
    EXPECT_NE(lines[0].find("); playing silently"), std::string::npos) << lines[0];

    // Calls through the base type still record names, so code that uses the engine works the same
    // without a device.
    engine->playEffect("button.wav");
    EXPECT_EQ(engine->takeEffectNames(), std::vector<std::string>{"button.wav"});
}

}  // namespace
