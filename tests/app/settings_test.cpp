// The settings file: what is written reads back, and a file that is not valid gives the defaults
// and is named in the log.

#include "game/common/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"

namespace {

namespace fs = std::filesystem;

// Every test starts with no settings file and an empty log, in a folder named after the process
// id.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("podstorm-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // SetUp does not make the 'podstorm' folder, so a test that saves first shows that
        // saveSettings makes it.
        path = (dir / "podstorm" / "settings.json").string();
        // The log outlives a single test, so lines left by an earlier one are dropped here.
        eng::takeLogLines();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a test loads it.
        std::ofstream(path) << text;
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileTest, WrittenSettingsReadBackAndTheFolderIsMade) {
    // The effects level and fullscreen differ from their defaults of 1 and false, so a load that
    // fell back to the defaults would not match.
    const Settings written{0.3f, 0.7f, true};
    ASSERT_TRUE(saveSettings(path, written));
    EXPECT_EQ(loadSettings(path), written);
    EXPECT_FALSE(fs::exists(path + ".new")) << "no temporary file left";
}

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsQuietly) {
    EXPECT_EQ(loadSettings(path), Settings{});
    EXPECT_TRUE(eng::takeLogLines().empty());
}

TEST_F(SettingsFileTest, AnInvalidFileGivesTheDefaultsAndIsNamed) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The last case puts a valid volume before the bad key, to show that the good value is dropped
    // too.
    const Case cases[] = {
        {"{\"musicVolume\": 0.5,", "not JSON"},
        {"[0.5, 0.5]", "not a JSON object"},
        {"{\"musicVolume\": \"loud\"}", "'musicVolume' must be a number from 0 to 1"},
        {"{\"effectsVolume\": 1.5}", "'effectsVolume' must be a number from 0 to 1"},
        {"{\"musicVolume\": 0.5, \"fullscreen\": 1}", "'fullscreen' must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        std::string why;
        EXPECT_EQ(loadSettings(path, &why), Settings{}) << "nothing of a broken file is taken";
        EXPECT_EQ(why, c.why);
        // Taking the lines also empties the log, so each round counts only its own line.
        const auto lines = eng::takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "settings: '" + path + "' is not a valid settings file (" + c.why +
                                "); using the defaults");
    }
}

TEST_F(SettingsFileTest, MissingKeysKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    write("{\"musicVolume\": 0.25, \"someday\": 3}");
    EXPECT_EQ(loadSettings(path), (Settings{0.25f, 1.0f, false}));
}

TEST_F(SettingsFileTest, AnUnwritableFileIsReportedNotPretended) {
    write("{}");
    // A folder under the temporary file's name makes opening that file for writing fail.
    fs::create_directories(path + ".new");  // the temporary file cannot be made
    EXPECT_FALSE(saveSettings(path, Settings{}));
    bool logged = false;
    for (const auto& line : eng::takeLogLines())
        logged = logged || line.find("cannot write") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A full disk: no byte can be written to any file. The settings file stays as it was and no
// empty temporary file is left beside it.
TEST_F(SettingsFileTest, AFullDiskKeepsTheFileAndLeavesNothingBehind) {
    write(R"({"musicVolume": 0.25})");
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with 'File too large' instead, so this must come before the limit is
    // lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = before;
    // Only the soft limit drops to 0; the hard one stays, so the process may raise it again
    // afterwards.
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool saved = saveSettings(path, Settings{0.5f, 0.75f, true});
    // The limit goes back before any check, since it holds for every file the process writes, and
    // before the signal handler is restored.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_EQ(loadSettings(path).musicVolume, 0.25f);
    bool logged = false;
    for (const auto& line : eng::takeLogLines())
        logged = logged || line.find("cannot write '" + path + ".new': File too large") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The player's game writes each change at once; a run's own copy (headless, the autoplayer)
// changes only itself.
TEST_F(SettingsFileTest, OnlyThePlayersGameWritesTheFile) {
    write(R"({"musicVolume": 0.5, "effectsVolume": 0.6})");
    AppSettings& settings = AppSettings::instance();
    // The copy takes its values from the file, so effects stays 0.6 while the two changes remain
    // in memory.
    settings.openCopy(path);
    settings.setMusicVolume(0.2f);
    settings.setFullscreen(true);
    EXPECT_EQ(settings.values(), (Settings{0.2f, 0.6f, true}));
    EXPECT_EQ(loadSettings(path), (Settings{0.5f, 0.6f, false}));

    // Opening reads the file again: the copy's 0.2 and true give way to 0.5 and false, and from
    // here a setter also writes the file.
    settings.open(path);
    EXPECT_EQ(settings.values(), (Settings{0.5f, 0.6f, false}));
    settings.setEffectsVolume(0.3f);
    EXPECT_EQ(loadSettings(path), (Settings{0.5f, 0.3f, false}));
    settings.openCopy(path);  // no later test writes through it
}

}  // namespace
