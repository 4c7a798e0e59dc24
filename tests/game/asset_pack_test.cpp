// Every asset the game asks for, on every screen, zone and pod version, is in the generated pack
// and loads: nothing falls back to a placeholder and no sound is missing.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "game/app/screens.h"
#include "support/test_assets.h"

namespace {

std::vector<std::string> missingSoundLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find("missing sound") != std::string::npos || l.find("resources:") != std::string::npos)
            out.push_back(l);
    return out;
}

struct PackCase {
    const char* screen;
    int zone;
    int podVersion;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.screen << " zone " << c.zone << " pod " << c.podVersion;
}

class AssetPackTest : public GameFixture, public ::testing::WithParamInterface<PackCase> {};

TEST_P(AssetPackTest, ScreenFindsEveryAssetItNames) {
    const PackCase& c = GetParam();
    store->setInteger("current_zone", c.zone);
    store->setInteger("podVersion", c.podVersion);
    store->setInteger("accomplishedZone", 5);  // every zone and portal of the map lit
    auto scene = createScreen(c.screen);
    ASSERT_NE(scene, nullptr) << c.screen;
    director->runWithScene(scene);
    runSeconds(4);
    // A battle comes alive with its first tap; let it run a while.
    tap(700, 400);
    runSeconds(6);
    EXPECT_TRUE(eng::resources().missingNames().empty())
        << c.screen << " zone " << c.zone << ": first missing '" << *eng::resources().missingNames().begin()
        << "'";
    EXPECT_EQ(missingSoundLines(eng::takeLogLines()), std::vector<std::string>{}) << c.screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, AssetPackTest,
                         ::testing::Values(PackCase{"splash", 1, 1}, PackCase{"menu", 1, 1},
                                           PackCase{"map", 1, 1}, PackCase{"battle", 1, 1},
                                           PackCase{"battle", 2, 2}, PackCase{"battle", 3, 3},
                                           PackCase{"battle", 4, 4}, PackCase{"battle", 7, 4},
                                           PackCase{"bonus", 1, 1}, PackCase{"bonus", 1, 2},
                                           PackCase{"bonus", 1, 3}, PackCase{"bonus", 1, 4}));

// Late waves bring every monster kind, their shots and firing frames, the hint cards of first
// sightings, the carrier boss with its music and the small bosses it launches.
class LateWaveAssetsTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LateWaveAssetsTest, EveryKindAndTheBossFindTheirArt) {
    store->setInteger("current_zone", GetParam());
    openBattle();
    startByTap();
    // The carrier launches only while the run goes on.
    battle->setVulnerable(false);
    battle->progress.waveNumber = 9;
    runSeconds(20);
    EXPECT_GT(battle->rangedMonsters.spawnCount, 0);
    // The next wave is the boss wave.
    battle->progress.waveKillCount = battle->progress.waveTarget;
    runSeconds(25);
    EXPECT_TRUE(battle->progress.bossFightActive);
    EXPECT_GT(battle->smallBosses.spawnCount, 0);
    EXPECT_TRUE(eng::resources().missingNames().empty())
        << "first missing '" << *eng::resources().missingNames().begin() << "'";
    EXPECT_EQ(missingSoundLines(eng::takeLogLines()), std::vector<std::string>{});
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
}

INSTANTIATE_TEST_SUITE_P(Zones, LateWaveAssetsTest, ::testing::Values(1, 2, 3, 4));

TEST(AssetManifest, EveryListedFileAndFrameLoads) {
    std::ifstream in(std::string(testAssetDir()) + "/manifest.json");
    ASSERT_TRUE(in) << "no manifest in " << testAssetDir();
    const auto manifest = nlohmann::json::parse(in);
    eng::setLogEcho(false);
    eng::resources().clearCaches();
    eng::resources().setSearchPaths({testAssetDir()});
    size_t pictures = 0, sheets = 0;
    for (const auto& file : manifest["files"]) {
        const std::string name = file.get<std::string>();
        ASSERT_FALSE(eng::resources().fullPath(name).empty()) << name;
        if (name.ends_with(".png")) {
            EXPECT_TRUE(eng::resources().imageSize(name).has_value()) << name;
            ++pictures;
        }
    }
    std::set<std::string> sheetNames;
    for (const auto& [frame, sheet] : manifest["frames"].items()) sheetNames.insert(sheet.get<std::string>());
    for (const auto& file : manifest["files"]) {
        const std::string name = file.get<std::string>();
        if (name.ends_with(".plist") && !sheetNames.contains(name)) eng::resources().particleConfig(name);
    }
    EXPECT_TRUE(eng::resources().missingNames().empty()) << *eng::resources().missingNames().begin();
    for (const auto& [frame, sheet] : manifest["frames"].items()) {
        if (eng::resources().addSpriteFramesFromFile(sheet.get<std::string>())) ++sheets;
        auto f = eng::resources().spriteFrame(frame);
        ASSERT_NE(f, nullptr) << frame << " in " << sheet;
        EXPECT_FALSE(f->placeholder) << frame;
        EXPECT_GT(f->originalSize.width, 0) << frame;
    }
    EXPECT_GT(pictures, 0u);
    EXPECT_GT(sheets, 0u);
}

}  // namespace
