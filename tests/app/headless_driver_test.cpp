/*
 * Gives the headless runner one-line scripts it must refuse, through script and dump files in a
 * temporary folder, and checks the exit code and the snapshot left behind.
 */
#include "driver/headless_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "options.h"

namespace {

namespace fs = std::filesystem;

// Odd scripts end with a refusal (exit code 2) or a run whose snapshot is still valid JSON.
TEST(HeadlessDriver, OddInputEndsInARefusalOrAValidSnapshot) {
    struct Case {
        const char* what;
        std::string script;
        int code;
    };
    // A day at 60 frames a second is 86400 * 60 = 5184000 frames, so 5184001 is one too many, and
    // 86400.02 seconds comes to 5184001.2 frames.
    const Case cases[] = {
        {"seconds too many to count", "seconds 1e300\n", 2},
        // The same limit whether written as frames or as seconds: a day of game time.
        {"frames too many to run", "frames 9223372036854775807\n", 2},
        {"frames a day and one", "frames 5184001\n", 2},
        {"seconds past a day", "seconds 86400.02\n", 2},
        {"a drag past a day", "drag 1 1 2 2 5184001\n", 2},
        {"a point beyond a float", "tap 1e300 10\n", 2},
        {"a key that is not UTF-8", "store set \xff\xfe 1\n", 2},
    };
    const fs::path dir = fs::temp_directory_path() / ("podstorm-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& c : cases) {
        const fs::path script = dir / "run.script", dump = dir / "end.json";
        // The previous case's dump must go, or a run that wrote none would pass on the old file.
        fs::remove(dump);
        std::ofstream(script, std::ios::binary) << c.script;
        Options options;
        options.headless = true;
        options.script = script.string();
        options.save = ":memory:";
        options.start = "menu";
        options.dump = dump.string();
        EXPECT_EQ(runHeadless(options), c.code) << c.what;
        std::ifstream in(dump, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, bad JSON gives a discarded value; so does the empty text of a
        // missing dump.
        const auto snapshot = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(snapshot.is_discarded()) << c.what;
        EXPECT_EQ(snapshot["frame"], 0) << c.what;  // nothing ran
    }
    fs::remove_all(dir);
}

}  // namespace
