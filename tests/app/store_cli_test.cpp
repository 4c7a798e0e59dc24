#include "store_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

class StoreCliTest : public ::testing::Test {
protected:
    StoreCliTest() {
        eng::setLogEcho(false);
        dir = fs::temp_directory_path() / ("podstorm-store-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = (dir / "progress.sqlite").string();
        auto store = eng::KeyValueStore::open(save);
        store->setInteger("crystals", 250);
        store->setBool("FirstGame", true);
        store->commit();
    }
    ~StoreCliTest() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) const {
        const auto path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::vector<eng::KeyValueStore::Entry> entries() const {
        return eng::KeyValueStore::open(save)->entries();
    }

    fs::path dir;
    std::string save;
};

TEST_F(StoreCliTest, SetThenExportThenImportRoundTrips) {
    ASSERT_EQ(runStoreCommand(save, {"set", "mg_rank", "7"}), 0);
    ASSERT_EQ(runStoreCommand(save, {"set", "tutorial1", "true"}), 0);
    const auto exported = (dir / "out.json").string();
    ASSERT_EQ(runStoreCommand(save, {"export", exported}), 0);
    const auto before = entries();

    const std::string other = (dir / "other.sqlite").string();
    ASSERT_EQ(runStoreCommand(other, {"import", exported}), 0);
    EXPECT_EQ(eng::KeyValueStore::open(other)->entries(), before);
}

TEST_F(StoreCliTest, MalformedImportIsRefusedAndChangesNothing) {
    const auto before = entries();
    const std::pair<const char*, const char*> files[] = {
        {"not-json.json", "{crystals: 5"},
        {"array.json", "[1, 2]"},
        {"text-value.json", R"({"crystals": 999, "name": "pod"})"},
        {"fraction.json", R"({"crystals": 1.5})"},
        {"too-big.json", R"({"crystals": 3000000000})"},
        {"nested.json", R"({"crystals": {"a": 1}})"},
        {"empty-key.json", R"({"": 1})"},
    };
    for (const auto& [name, text] : files) {
        EXPECT_EQ(runStoreCommand(save, {"import", write(name, text)}), 1) << name;
        EXPECT_EQ(entries(), before) << name;  // not even the valid keys before the bad one
    }
    EXPECT_EQ(runStoreCommand(save, {"import", (dir / "absent.json").string()}), 1);
}

TEST_F(StoreCliTest, RefusesBadCommandsAndValues) {
    struct Case {
        std::vector<std::string> args;
    } cases[] = {{{}},
                 {{"list", "extra"}},
                 {{"get"}},
                 {{"get", "absent"}},
                 {{"set", "k"}},
                 {{"set", "k", "1.5"}},
                 {{"set", "k", "yes"}},
                 {{"set", "k", "99999999999"}},
                 {{"frobnicate"}}};
    const auto before = entries();
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(runStoreCommand(save, c.args), 1) << joined;
    }
    EXPECT_EQ(entries(), before);
}

// A save the tool cannot write keeps nothing: an edit that would vanish at exit is refused.
TEST_F(StoreCliTest, EditsOfASaveThatCannotBeWrittenAreRefused) {
    const std::string unusable = "/proc/podstorm-no-such-folder/progress.sqlite";
    const auto file = write("edit.json", R"({"crystals": 5})");
    EXPECT_EQ(runStoreCommand(unusable, {"set", "crystals", "5"}), 1);
    EXPECT_EQ(runStoreCommand(unusable, {"import", file}), 1);
    EXPECT_EQ(runStoreCommand(unusable, {"list"}), 0);  // reading an absent save shows it empty
}

// A key set from a shell need not be UTF-8; exporting the save must not break on it.
TEST_F(StoreCliTest, ExportsKeysThatAreNotUtf8) {
    ASSERT_EQ(runStoreCommand(save, {"set", "\xff\xfe", "3"}), 0);
    const auto exported = (dir / "out.json").string();
    ASSERT_EQ(runStoreCommand(save, {"export", exported}), 0);
    std::ifstream in(exported);
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j["crystals"], 250);
}

}  // namespace
