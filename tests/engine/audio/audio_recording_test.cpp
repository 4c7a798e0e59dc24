/*
 * These tests drive the audio engine that plays nothing and only keeps a record of what it was
 * asked to do. Each test builds its own RecordingAudio, issues requests, then reads the record
 * back through its getters. Effects land both in a lasting history and in a list of names that is
 * emptied when taken, while music and its volume are kept as current state. The fixture guards the
 * one thing the tests share, the log, which a missing sound writes to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/platform/log.h"

namespace {

using eng::PlayedEffect;
using eng::RecordingAudio;

// Log lines are held outside the test object, so they are drained before each test and again after
// it. Without the first drain, a line left by earlier code would break the exact comparison in the
// missing-sound test.
class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogEcho(false);
        eng::takeLogLines();
    }
    void TearDown() override {
        eng::takeLogLines();
        eng::setLogEcho(true);
    }
};

TEST_F(RecordingAudioTest, RecordsEffectsInOrderWithTheirParametersAndFreshIds) {
    RecordingAudio audio;
    // The fields are name, loop, pitch, pan, gain and id. The id is a placeholder here, since the
    // engine hands out the real one when the effect is played.
    const std::vector<PlayedEffect> requests = {
        {"button.wav", false, 1.0f, 0.0f, 1.0f, 0},
        {"mg_fire.wav", true, 1.5f, -0.5f, 0.25f, 0},
        {"button.wav", false, 0.5f, 1.0f, 0.0f, 0},
    };
    std::vector<PlayedEffect> expected;
    for (const PlayedEffect& r : requests) {
        // The expected entry is the request plus the returned id, so the comparison below also
        // shows that the recorded id is the one the caller received.
        PlayedEffect played = r;
        played.id = audio.playEffect(r.name, r.loop, r.pitch, r.pan, r.gain);
        expected.push_back(played);
    }
    EXPECT_EQ(audio.effects(), expected);
    EXPECT_NE(expected[0].id, 0u);
    EXPECT_LT(expected[0].id, expected[1].id);
    EXPECT_LT(expected[1].id, expected[2].id);

    // Defaults: once, pitch 1, centred, full gain.
    const unsigned id = audio.playEffect("error.wav");
    EXPECT_EQ(audio.effects().back(), (PlayedEffect{"error.wav", false, 1.0f, 0.0f, 1.0f, id}));
}

TEST_F(RecordingAudioTest, TakeReturnsTheNamesPlayedSinceTheLastTake) {
    RecordingAudio audio;
    EXPECT_TRUE(audio.takeEffectNames().empty());
    audio.playEffect("a.wav");
    audio.playEffect("b.wav");
    audio.playEffect("a.wav");
    // Repeated names are kept, so a.wav appears twice. This differs from the preload lists, which
    // drop duplicates.
    EXPECT_EQ(audio.takeEffectNames(), (std::vector<std::string>{"a.wav", "b.wav", "a.wav"}));
    EXPECT_TRUE(audio.takeEffectNames().empty());
    audio.playEffect("c.wav");
    EXPECT_EQ(audio.takeEffectNames(), std::vector<std::string>{"c.wav"});
    EXPECT_EQ(audio.effects().size(), 4u);  // taking does not touch the full history
}

TEST_F(RecordingAudioTest, MusicStateFollowsPlayStopAndVolume) {
    RecordingAudio audio;
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);

    audio.playBackgroundMusic("bgmusic.wav", true);
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.musicLoops());

    audio.playBackgroundMusic("boss_battle.wav", false);
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
    EXPECT_FALSE(audio.musicLoops());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping clears only the playing flag. The name of the last track stays readable, so a
    // caller must not take a non-empty name to mean that music is playing.
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");

    // Volumes are clamped to the range 0 to 1: -0.5 becomes 0 and 2 becomes 1. Values inside the
    // range come back unchanged, which is why exact float comparison works.
    const struct {
        float set;
        float expected;
    } volumes[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& v : volumes) {
        audio.setBackgroundMusicVolume(v.set);
        EXPECT_EQ(audio.backgroundMusicVolume(), v.expected) << v.set;
    }
}

TEST_F(RecordingAudioTest, PreloadsAreRecordedOnceEachInOrder) {
    RecordingAudio audio;
    audio.preloadEffect("button.wav");
    audio.preloadBackgroundMusic("bgmusic.wav");
    audio.preloadEffect("error.wav");
    // The second request for button.wav adds nothing and does not move it, so it stays ahead of
    // error.wav.
    audio.preloadEffect("button.wav");
    EXPECT_EQ(audio.preloadedEffects(), (std::vector<std::string>{"button.wav", "error.wav"}));
    EXPECT_EQ(audio.preloadedMusic(), std::vector<std::string>{"bgmusic.wav"});
    EXPECT_TRUE(audio.effects().empty());
}

TEST_F(RecordingAudioTest, LoopingEffectsStayUntilStopped) {
    RecordingAudio audio;
    const unsigned laser = audio.playEffect("laser.wav", true);
    audio.playEffect("button.wav");
    const unsigned engine = audio.playEffect("engine.wav", true);
    // Only looping effects are listed, by id and in starting order. The one-shot button.wav played
    // between them is left out.
    EXPECT_EQ(audio.loopingEffects(), (std::vector<unsigned>{laser, engine}));
    audio.stopEffect(laser);
    EXPECT_EQ(audio.loopingEffects(), std::vector<unsigned>{engine});
    audio.stopAllEffects();
    EXPECT_TRUE(audio.loopingEffects().empty());
}

TEST_F(RecordingAudioTest, MissingSoundsAreLoggedOnceEachButStillRecorded) {
    // This resolver knows a single sound, button.wav, so each other name counts as missing.
    RecordingAudio audio(
        [](const std::string& name) { return name == "button.wav" ? "/sounds/button.wav" : ""; });
    audio.playEffect("button.wav");
    audio.playEffect("ghost.wav");
    audio.preloadEffect("ghost.wav");
    audio.playBackgroundMusic("silence.wav", true);
    audio.playEffect("ghost.wav");
    // ghost.wav is requested three times, twice to play and once to preload, yet gives one line.
    // The memory of reported names is therefore shared between the two kinds of request.
    EXPECT_EQ(eng::takeLogLines(), (std::vector<std::string>{"audio: missing sound 'ghost.wav'",
                                                             "audio: missing sound 'silence.wav'"}));
    EXPECT_EQ(audio.takeEffectNames(), (std::vector<std::string>{"button.wav", "ghost.wav", "ghost.wav"}));
    EXPECT_EQ(audio.currentMusic(), "silence.wav");
}

TEST_F(RecordingAudioTest, HistoriesKeepTheMostRecentItemsOnly) {
    RecordingAudio audio;
    // Three times the limit is enough to force old entries out of both histories.
    const std::size_t total = 3 * RecordingAudio::kHistoryLimit;
    for (std::size_t i = 0; i < total; ++i) audio.playEffect("e" + std::to_string(i) + ".wav");
    const std::vector<PlayedEffect>& effects = audio.effects();
    // The size may lie anywhere from the limit up to just under twice the limit, so old entries
    // need not be dropped one at a time.
    EXPECT_GE(effects.size(), RecordingAudio::kHistoryLimit);
    EXPECT_LT(effects.size(), 2 * RecordingAudio::kHistoryLimit);
    EXPECT_EQ(effects.back().name, "e" + std::to_string(total - 1) + ".wav");
    // Ids rise by one for each effect, so a run without gaps spans exactly as many ids as it has
    // entries. Ids 5 to 8, for instance, give 8 - 5 + 1 = 4 entries.
    EXPECT_EQ(effects.back().id - effects.front().id + 1, effects.size());  // a contiguous recent run

    const std::vector<std::string> names = audio.takeEffectNames();
    EXPECT_GE(names.size(), RecordingAudio::kHistoryLimit);
    EXPECT_LT(names.size(), 2 * RecordingAudio::kHistoryLimit);
    // The reference to the full history is still good here because taking the names leaves that
    // history alone.
    EXPECT_EQ(names.back(), effects.back().name);
}

}  // namespace
