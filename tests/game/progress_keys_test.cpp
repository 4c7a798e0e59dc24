// The table of stored keys and the starting values their first readers write.

#include "game/progress/progress_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"
#include "game/progress/progress_defaults.h"

namespace {

using eng::KeyValueStore;
using Entry = KeyValueStore::Entry;

// Linear search by exact name. The loop binds by reference, so the result points at the table's
// own entry; it is null for an unknown name, and callers that read the entry must check for that
// first.
const keys::KeyInfo* find(std::string_view name) {
    for (const auto& k : keys::allKeys())
        if (k.name == name) return &k;
    return nullptr;
}

TEST(ProgressKeys, EveryKeyOnceWithItsType) {
    std::set<std::string_view> names;
    // insert() reports false in second when the name is already in the set, which catches a key
    // listed twice.
    for (const auto& k : keys::allKeys()) EXPECT_TRUE(names.insert(k.name).second) << "twice: " << k.name;

    const std::string_view booleans[] = {keys::kFirstGame,    keys::kPlayAgain, keys::kTutorial1,
                                         keys::kTutorial2,    keys::kTutorial3, keys::kTutorialSpecialLaser,
                                         keys::kTutorialBonus};
    for (std::string_view b : booleans) {
        ASSERT_NE(find(b), nullptr) << b;
        EXPECT_EQ(find(b)->type, keys::KeyType::Boolean) << b;
    }
    // The loop above shows that each listed key is Boolean. Comparing the counts adds the other
    // direction: a Boolean key in the table that is not in the list makes the numbers differ.
    size_t booleanCount = 0;
    for (const auto& k : keys::allKeys()) booleanCount += k.type == keys::KeyType::Boolean;
    EXPECT_EQ(booleanCount, std::size(booleans));
}

TEST(ProgressKeys, BuiltKeysAreInTheTable) {
    for (int weapon = 1; weapon <= 3; ++weapon) {
        EXPECT_EQ(keys::weaponVariantKey(weapon), "weapon" + std::to_string(weapon));
        EXPECT_NE(find(keys::weaponVariantKey(weapon)), nullptr);
    }
    const std::pair<int, std::string> prefixes[] = {{1, "BOOSTER_V"}, {2, "ENGINE_V"}, {3, "CHASSIS_V"}};
    for (const auto& [kind, prefix] : prefixes) {
        // Versions 2 to 4 are written by battles; 5 is what the hangar reads at pod version 4.
        for (int version = 2; version <= 5; ++version) {
            // For example, kind 2 and version 3 build ENGINE_V3, which must also have an entry in
            // the table.
            const std::string key = keys::shipPartKey(kind, version);
            EXPECT_EQ(key, prefix + std::to_string(version));
            EXPECT_NE(find(key), nullptr) << key;
        }
    }
    // 0 and 4 are the kinds just outside 1 to 3; they must give an empty key and not one with a
    // wrong prefix.
    EXPECT_EQ(keys::shipPartKey(0, 2), "");
    EXPECT_EQ(keys::shipPartKey(4, 2), "");
}

TEST(ProgressKeys, StartValuesOfTheDefaultedKeys) {
    // Start values are integers for Boolean keys too: 1 is true for kFirstGame and 0 is false for
    // kPlayAgain.
    const std::pair<std::string_view, int> starts[] = {
        {keys::kFirstGame, 1}, {keys::kEquip1, 1},          {keys::kEquip2, 3},        {keys::kEquips, 2},
        {keys::kPlayAgain, 0}, {keys::kCurrentZone, 1},     {keys::kNextBossWave, 10}, {keys::kPodVersion, 1},
        {keys::kCrystals, 0},  {keys::kAccomplishedZone, 0}};
    for (const auto& [name, value] : starts) {
        ASSERT_NE(find(name), nullptr) << name;
        EXPECT_EQ(find(name)->startValue, value) << name;
    }
}

// A store on a file, and a second look at the file to see what was committed.
class StoreOnFile : public ::testing::Test {
protected:
    // The test name and process id in the file name keep tests that run side by side from sharing
    // a save. A file left by an earlier run is removed before opening, so each test begins with an
    // empty store.
    StoreOnFile() {
        eng::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ =
            std::filesystem::path(::testing::TempDir()) /
            (std::string("podstorm_progress_") + info->name() + "_" + std::to_string(getpid()) + ".sqlite");
        std::filesystem::remove(path_);
        store = KeyValueStore::open(path_.string());
    }
    // The store is released first, because a member would otherwise be destroyed only after this
    // body, when its file is already deleted. The lock file beside it is removed as well.
    ~StoreOnFile() override {
        store.reset();
        std::filesystem::remove(path_);
        std::filesystem::remove(path_.string() + ".lock");
    }
    // The file as another run would find it: only what was committed. Read without writing, as
    // the store above still holds the save.
    std::unique_ptr<KeyValueStore> reopened() const {
        std::string error;
        auto read = KeyValueStore::openForReading(path_.string(), error);
        EXPECT_NE(read, nullptr) << error;
        return read;
    }

    std::unique_ptr<KeyValueStore> store;

private:
    std::filesystem::path path_;
};

// The flag can be read from the open store while the file has no entries yet, so a later commit
// has to carry it to disk.
TEST_F(StoreOnFile, StartupMarksTheFirstGameWithoutCommitting) {
    progress::applyStartupDefaults(*store);
    EXPECT_TRUE(store->getBool("FirstGame"));
    EXPECT_TRUE(reopened()->entries().empty());
}

// One starting state and the slots expected from it. An empty optional means that the case does
// not write the key, which differs from writing 0.
struct MenuCase {
    const char* what;
    std::optional<int> equip1, equip2, equips;
    std::optional<bool> playAgain;
    int wantEquip1, wantEquip2;
};

// Zero and negative slots count as empty and get 1 in the first slot and 3 in the second. Filled
// slots stay as they are, even with the same weapon in both. The fresh store must stay first, as
// the keys are really absent only before the first case has run.
const MenuCase kMenuCases[] = {
    {"fresh store", {}, {}, {}, {}, 1, 3},
    {"slot 2 emptied", 2, 0, 1, true, 2, 3},
    {"rocket launcher already in slot 1", 3, 0, 1, false, 3, 3},
    {"negative slots", -1, -7, 0, {}, 1, 3},
    {"laser in both", 2, 2, 2, {}, 2, 2},
    {"odd equips count", 1, 3, 9, true, 1, 3},
};

TEST_F(StoreOnFile, MainMenuFillsEmptySlotsAndResetsTheCounters) {
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.what);
        // All cases share one store, so the keys left by the last case are set to 0 and committed.
        // Otherwise its values on disk could make the checks below pass without a new commit.
        for (const auto& e : store->entries()) store->setInteger(e.key, 0);
        store->commit();
        if (c.equip1) store->setInteger("equip1", *c.equip1);
        if (c.equip2) store->setInteger("equip2", *c.equip2);
        if (c.equips) store->setInteger("equips", *c.equips);
        if (c.playAgain) store->setBool("playAgain", *c.playAgain);

        progress::applyMainMenuDefaults(*store);
        EXPECT_EQ(store->getInteger("equip1"), c.wantEquip1);
        EXPECT_EQ(store->getInteger("equip2"), c.wantEquip2);
        EXPECT_EQ(store->getInteger("equips"), 2);
        EXPECT_FALSE(store->getBool("playAgain"));
        // Reading false is not enough, as a flag that was never written could read the same; the
        // key itself has to be there.
        EXPECT_TRUE(store->has("playAgain"));

        // One commit carries all four.
        const auto onDisk = reopened();
        EXPECT_EQ(onDisk->getInteger("equip1"), c.wantEquip1);
        EXPECT_EQ(onDisk->getInteger("equip2"), c.wantEquip2);
        EXPECT_EQ(onDisk->getInteger("equips"), 2);
        EXPECT_TRUE(onDisk->has("playAgain"));
        EXPECT_FALSE(onDisk->getBool("playAgain"));
    }
}

TEST_F(StoreOnFile, NextBossWaveDefaultIsNotCommittedByItself) {
    progress::applyNextBossWaveDefault(*store);
    EXPECT_EQ(store->getInteger("nextBossWave"), 10);
    EXPECT_TRUE(reopened()->entries().empty());

    // A value that is already set must survive: 30 stays 30 and does not fall back to 10.
    store->setInteger("nextBossWave", 30);
    progress::applyNextBossWaveDefault(*store);
    EXPECT_EQ(store->getInteger("nextBossWave"), 30);
}

// A stored value and the answers of the two readers to it. The same number can give different
// answers: 5 is zone 5, but pod version 4.
struct ReaderCase {
    std::optional<int> stored;
    int zone;  // what each reader answers
    int podVersion;
};
// Only a missing value (0) is written back; anything else is read into its table (zones 1-5, pod
// versions 1-4) and left in the save as it is.
const ReaderCase kReaderCases[] = {
    {{}, 1, 1}, {0, 1, 1}, {3, 3, 3}, {5, 5, 4}, {-2, 1, 1}, {2147483647, 5, 4}, {-2147483647 - 1, 1, 1}};

// Ties a key to the function that reads it and to the ReaderCase field with the expected answer,
// so that one loop can test both readers.
struct Reader {
    const char* key;
    int (*read)(KeyValueStore&);
    int ReaderCase::*want;
};
const Reader kReaders[] = {{"current_zone", &progress::currentZoneOrDefault, &ReaderCase::zone},
                           {"podVersion", &progress::podVersionOrDefault, &ReaderCase::podVersion}};

TEST_F(StoreOnFile, ZoneAndPodVersionDefaultsCorrectOnlyZeroAndReadIntoTheirTables) {
    for (const Reader& reader : kReaders) {
        for (const ReaderCase& c : kReaderCases) {
            SCOPED_TRACE(std::string(reader.key) + " stored " +
                         (c.stored ? std::to_string(*c.stored) : "absent"));
            // A new store in memory for each case, so that a value written back in one case can't
            // be found by the next.
            auto memory = KeyValueStore::open(":memory:");
            if (c.stored) memory->setInteger(reader.key, *c.stored);
            EXPECT_EQ(reader.read(*memory), c.*reader.want);
            // The answer and the save are checked apart. A stored -2 is answered with 1 but stays
            // -2, while 0 or an absent key is really changed to 1.
            EXPECT_EQ(memory->getInteger(reader.key), c.stored.value_or(0) == 0 ? 1 : *c.stored);
        }
    }
}

TEST_F(StoreOnFile, ZoneAndPodVersionDefaultsAreCommitted) {
    // The answers are ignored here; the calls are made for what they write. Unlike the boss wave
    // default, these must reach the file without a further commit.
    for (const Reader& reader : kReaders) reader.read(*store);
    const auto onDisk = reopened();
    EXPECT_EQ(onDisk->getInteger("current_zone"), 1);
    EXPECT_EQ(onDisk->getInteger("podVersion"), 1);
}

TEST(ProgressDefaults, FreshInstallationAfterStartMenuAndFirstBattle) {
    auto store = KeyValueStore::open(":memory:");
    progress::applyStartupDefaults(*store);
    progress::applyMainMenuDefaults(*store);
    // Comparing the whole list checks order, types and values, and also shows that the two steps
    // wrote no other key.
    EXPECT_EQ(store->entries(), (std::vector<Entry>{{"FirstGame", Entry::Boolean, 1},
                                                    {"equip1", Entry::Integer, 1},
                                                    {"equip2", Entry::Integer, 3},
                                                    {"equips", Entry::Integer, 2},
                                                    {"playAgain", Entry::Boolean, 0}}));
    progress::applyNextBossWaveDefault(*store);
    EXPECT_EQ(progress::currentZoneOrDefault(*store), 1);
    EXPECT_EQ(progress::podVersionOrDefault(*store), 1);
    EXPECT_EQ(store->getInteger("nextBossWave"), 10);
    EXPECT_EQ(store->getInteger("weapon1") + store->getInteger("weapon2") + store->getInteger("weapon3"), 0);
    // The five entries from above plus nextBossWave, current_zone and podVersion. Reading the
    // three weapon keys must not have added entries of their own.
    EXPECT_EQ(store->entries().size(), 8u);
}

}  // namespace

// Checks the clamping alone, without a store. The key name picks the range, so the same number can
// be cut differently: the largest int becomes 19 as a rank, 2 as a weapon variant and 4 as a pod
// version.
TEST(StoredRanges, EveryStoredValueIsReadIntoItsTable) {
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    const int max = 2147483647, min = -2147483647 - 1;
    // Most keys are tried past an end of their range and some also inside it. The crystal amounts
    // have a floor of 0 but no upper cut, so the largest int comes back unchanged.
    const Case cases[] = {
        {"mg_rank", max, 19},       {"laser_rank", 20, 19},       {"rocket_rank", min, 0},
        {"mg_rank", 7, 7},          {"weapon1", max, 2},          {"weapon2", 1, 1},
        {"weapon3", -1, 0},         {"podVersion", max, 4},       {"podVersion", 3, 3},
        {"current_zone", max, 5},   {"accomplishedZone", min, 0}, {"accomplishedZone", 4, 4},
        {"equip1", max, 3},         {"equip2", min, 0},           {"equip2", 2, 2},
        {"crystals", min, 0},       {"crystals", max, max},       {"spentCrystals", -7, 0},
        {"bonusCrystal", max, max}, {"best_score", -1, 0},        {"item2", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        EXPECT_EQ(keys::clampStored(c.key, c.stored), c.read);
    }
}
