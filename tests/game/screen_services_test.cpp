// Stored values and sound effects as the battle and the hangar reach them.

#include "game/common/screen_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "support/game_fixture.h"

namespace {

// Drives the screen_services helpers and checks each result on the far side: a value written to
// the fixture's in-memory store is read through a helper or the other way round, and effects are
// read back from the fixture's recorder. The store is passed as a pointer that may be null, while
// playEffect takes only a name. GoogleTest builds a new fixture for each test, so no stored value
// or recorded effect carries over.
class ScreenServices : public GameFixture {};

TEST_F(ScreenServices, ReadsAndWritesTheStoreByKey) {
    store->setInteger("crystals", 1234);
    store->setBool("playAgain", true);
    EXPECT_EQ(screen_services::storedInt(store.get(), "crystals"), 1234);
    EXPECT_TRUE(screen_services::storedBool(store.get(), "playAgain"));
    EXPECT_EQ(screen_services::storedInt(store.get(), "absent"), 0);
    EXPECT_FALSE(screen_services::storedBool(store.get(), "absent"));

    screen_services::storeInt(store.get(), "mg_rank", 7);
    screen_services::storeBool(store.get(), "tutorial", true);
    // Replaces the 1234 from above; a negative number must arrive as it is, not raised to zero.
    screen_services::storeInt(store.get(), "crystals", -3);
    EXPECT_EQ(store->getInteger("mg_rank"), 7);
    EXPECT_TRUE(store->getBool("tutorial"));
    EXPECT_EQ(store->getInteger("crystals"), -3);
    screen_services::commitStore(store.get());
    EXPECT_EQ(store->getInteger("mg_rank"), 7);
}

TEST_F(ScreenServices, WithoutAStoreReadsAreZeroAndWritesNothing) {
    store->setInteger("crystals", 99);
    EXPECT_EQ(screen_services::storedInt(nullptr, "crystals"), 0);
    EXPECT_FALSE(screen_services::storedBool(nullptr, "crystals"));
    screen_services::storeInt(nullptr, "crystals", 5);
    screen_services::storeBool(nullptr, "playAgain", true);
    screen_services::commitStore(nullptr);
    // The 99 went in directly, so it shows that a null store does not make the helpers fall back
    // on the director's store.
    EXPECT_EQ(store->getInteger("crystals"), 99);
    EXPECT_FALSE(store->has("playAgain"));
}

TEST_F(ScreenServices, EffectsPlayOnceAtPitchOnePanZeroGainOne) {
    screen_services::playEffect("button.wav");
    screen_services::playEffect("error.wav");
    // Fatal on purpose, because the next statement indexes both entries.
    ASSERT_EQ(audio.effects().size(), 2u);
    const std::vector<std::string> names{audio.effects()[0].name, audio.effects()[1].name};
    EXPECT_EQ(names, (std::vector<std::string>{"button.wav", "error.wav"}));
    for (const eng::PlayedEffect& e : audio.effects()) {
        EXPECT_FALSE(e.loop) << e.name;
        EXPECT_FLOAT_EQ(e.pitch, 1.0f) << e.name;
        EXPECT_FLOAT_EQ(e.pan, 0.0f) << e.name;
        EXPECT_FLOAT_EQ(e.gain, 1.0f) << e.name;
    }
}

}  // namespace
