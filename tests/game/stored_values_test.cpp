// The stored values a screen hands its owners: reads into the keys' tables or as saved, writes that
// wait for a commit or are kept, saved as the frame ends, and copies that share one store.

#include "game/common/stored_values.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

class StoredValuesTest : public GameFixture {
protected:
    StoredValuesTest() {
        store->setDurabilityHook([this] { ++commits; });
    }
    // The store commits what is left when the fixture closes it, after this part is gone.
    ~StoredValuesTest() override { store->setDurabilityHook(nullptr); }

    int commits = 0;
};

struct ReadCase {
    const char* key;
    int saved;
    int read;  // into the key's table
};

// Distinct saved values per key, each outside or inside its own table.
const ReadCase kReads[] = {
    {"crystals", -40, 0},   {"crystals", 1234, 1234}, {"mg_rank", 25, 19},
    {"current_zone", 9, 5}, {"podVersion", 3, 3},
};

TEST_F(StoredValuesTest, ReadsIntoTheKeysTableOrAsSaved) {
    const StoredValues values(store.get());
    for (const ReadCase& c : kReads) {
        store->setInteger(c.key, c.saved);
        EXPECT_EQ(values.readInt(c.key), c.read) << c.key << " saved as " << c.saved;
        EXPECT_EQ(values.readAsSaved(c.key), c.saved) << c.key;
    }
}

TEST_F(StoredValuesTest, WritesWaitForACommitMadeAsTheFrameEndsOnceForAllItKept) {
    const StoredValues values(store.get());
    values.writeInt("crystals", 70);
    values.writeBool("playAgain", true);
    EXPECT_EQ(store->getInteger("crystals"), 70);
    EXPECT_TRUE(store->getBool("playAgain"));
    runFrames(1);
    EXPECT_EQ(commits, 0) << "writes nobody committed were saved";
    values.commit();
    EXPECT_EQ(commits, 0) << "the commit did not wait for the frame's end";
    runFrames(1);
    EXPECT_EQ(commits, 1);

    values.keepInt("nextBossWave", 20);
    values.keepBool("tutorial1", true);
    EXPECT_EQ(store->getInteger("nextBossWave"), 20);
    EXPECT_TRUE(store->getBool("tutorial1"));
    runFrames(1);
    EXPECT_EQ(commits, 2) << "two values kept in one frame were not one commit";
    runFrames(2);
    EXPECT_EQ(commits, 2);
}

TEST_F(StoredValuesTest, CopiesShareOneStore) {
    const StoredValues built(store.get());
    const StoredValues handedOn = built;
    handedOn.keepInt("bestWave", 33);
    EXPECT_EQ(built.readInt("bestWave"), 33);
    EXPECT_EQ(store->getInteger("bestWave"), 33);
}

TEST_F(StoredValuesTest, WithoutAStoreReadsAreZeroAndWritesNothing) {
    store->setInteger("crystals", 99);
    const StoredValues none;
    EXPECT_EQ(none.readInt("crystals"), 0);
    EXPECT_EQ(none.readAsSaved("crystals"), 0);
    EXPECT_FALSE(none.readBool("crystals"));
    none.keepInt("crystals", 5);
    none.keepBool("playAgain", true);
    EXPECT_EQ(store->getInteger("crystals"), 99);
    EXPECT_FALSE(store->has("playAgain"));
    EXPECT_EQ(commits, 0);
}

}  // namespace
