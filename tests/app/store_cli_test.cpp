/*
 * Drives the save-editing command line through runStoreCommand, checking its exit codes, its
 * messages and what it leaves in the save. Each test starts from a fresh temporary folder holding
 * a save with two entries. Most tests note the entries first, run commands, then reopen the save
 * and compare, so they judge what reached the disk. Good input has to survive set, export and
 * import unchanged, and refused input has to leave the save as it was.
 */
#include "store/store_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and a committed save. The folder is emptied before use and
// deleted afterwards, so nothing carries over from one test to the next.
class StoreCliTest : public ::testing::Test {
protected:
    StoreCliTest() {
        eng::setLogEcho(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Within one process the tests share the name, which works because each one
        // clears the folder first.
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
        // The stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the path is returned and a command can read it at once.
        const auto path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::vector<eng::KeyValueStore::Entry> entries() const {
        // Opens the save anew on each call, so a comparison sees what a command stored and not
        // what some open object still holds.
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
    // The target save does not exist before this import, so equal entries, including the two from
    // the fixture, can only have come from the exported file.
    ASSERT_EQ(runStoreCommand(other, {"import", exported}), 0);
    EXPECT_EQ(eng::KeyValueStore::open(other)->entries(), before);
}

TEST_F(StoreCliTest, MalformedImportIsRefusedAndChangesNothing) {
    const auto before = entries();
    struct Case {
        const char* file;
        std::string text;
        const char* reason;  // what the refusal must say
    };
    // Fifty thousand open brackets; the deep case closes them again, which makes valid JSON that
    // is refused for its type and not for its syntax.
    const std::string deep(50000, '[');
    const Case cases[] = {
        {"not-json.json", "{crystals: 5", "not valid JSON"},
        {"array.json", "[1, 2]", "one JSON object"},
        {"text-value.json", R"({"crystals": 999, "name": "pod"})", "'name': a value is a 32-bit integer"},
        {"fraction.json", R"({"crystals": 1.5})", "not 1.5"},
        {"too-big.json", R"({"crystals": 3000000000})", "not 3000000000"},
        {"nested.json", R"({"crystals": {"a": 1}})", "'crystals': a value is"},
        {"empty-key.json", R"({"": 1})", "empty key"},
        // Just past each end of the 32-bit range the store keeps.
        {"past-max.json", R"({"crystals": 2147483648})", "not 2147483648"},
        {"past-min.json", R"({"crystals": -2147483649})", "not -2147483649"},
        // The largest unsigned 64-bit number, which wraps to -1 when read as signed.
        {"max-unsigned.json", R"({"crystals": 18446744073709551615})", "not 18446744073709551615"},
        {"past-64-bits.json", R"({"crystals": 99999999999999999999})", "'crystals': a value is"},
        // Named by key and type, never printed: printing it recursed 50,000 deep and crashed.
        {"deep.json", R"({"crystals": )" + deep + std::string(50000, ']') + "}",
         "'crystals': a value is a 32-bit integer, true or false, not a list"},
        {"long-text.json", R"({"pilot": ")" + std::string(100000, 'x') + R"("})", "'pilot': a value is"},
        {"long-key.json", R"({")" + std::string(100000, 'k') + R"(": {}})",
         "a value is a 32-bit integer, true or false, not an object"},
    };
    for (const auto& c : cases) {
        const auto file = write(c.file, c.text);
        ::testing::internal::CaptureStderr();
        // The capture started above must be read back before the next round starts another, since
        // GoogleTest allows one stderr capture at a time.
        EXPECT_EQ(runStoreCommand(save, {"import", file}), 1) << c.file;
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("'" + file + "' was not imported"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << c.file;  // one bounded line, whatever the file holds
        EXPECT_EQ(entries(), before) << c.file;     // not even the valid keys before the bad one
    }
    EXPECT_EQ(runStoreCommand(save, {"import", (dir / "absent.json").string()}), 1);
}

TEST_F(StoreCliTest, ImportKeepsBothEndsOfTheRange) {
    // The two ends are the exact limits of int32_t, one step inside the values that the malformed
    // cases use. Zero is checked with has, because a stored 0 should count as a present key.
    const auto file = write("ends.json", R"({"low": -2147483648, "high": 2147483647, "zero": 0})");
    ASSERT_EQ(runStoreCommand(save, {"import", file}), 0);
    const auto store = eng::KeyValueStore::open(save);
    EXPECT_EQ(store->getInteger("low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->getInteger("high"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store->has("zero"));
    EXPECT_EQ(store->getInteger("crystals"), 250);  // keys not in the file stay
}

TEST_F(StoreCliTest, RefusesBadCommandsAndValues) {
    // The first case passes no words at all. The rest cover a surplus word, missing words, an
    // unknown key, a fraction, a word that is not a boolean, a number beyond 32 bits and an
    // unknown command.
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
    // On Linux, folders cannot be created under /proc, whoever runs the test, so the save can be
    // neither made nor opened for writing.
    const std::string unusable = "/proc/podstorm-no-such-folder/progress.sqlite";
    const auto file = write("edit.json", R"({"crystals": 5})");
    EXPECT_EQ(runStoreCommand(unusable, {"set", "crystals", "5"}), 1);
    EXPECT_EQ(runStoreCommand(unusable, {"import", file}), 1);
    EXPECT_EQ(runStoreCommand(unusable, {"list"}), 0);  // reading an absent save shows it empty
}

// A backup is faithful: what `set` takes, export writes and import brings back exactly, and
// what import refuses, `set` refuses too.
TEST_F(StoreCliTest, SetRefusesTheKeysImportRefuses) {
    struct Case {
        const char* what;
        std::string key;
        std::string json;  // the same key in an import file
    };
    // The value 8 is valid in each case, so a refusal can only be about the key. The last case
    // puts raw bytes into the file, since a JSON escape names a code point and cannot spell bytes
    // that are not UTF-8.
    const Case cases[] = {
        {"empty", "", R"({"": 8})"},
        {"a tab", "a\tb", R"({"a\tb": 8})"},
        {"a line break", "line\nbreak", R"({"line\nbreak": 8})"},
        {"DEL", "a\x7f", R"({"a\u007f": 8})"},
        {"not UTF-8", "\xff\xfe", "{\"\xff\xfe\": 8}"},
    };
    const auto before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runStoreCommand(save, {"set", c.key, "8"}), 1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("a key is a non-empty UTF-8 text"),
                  std::string::npos);
        ::testing::internal::CaptureStderr();
        // The same file name is used in each round; opening it for writing drops the text of the
        // round before.
        EXPECT_EQ(runStoreCommand(save, {"import", write("key.json", c.json)}), 1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("was not imported"), std::string::npos);
    }
    EXPECT_EQ(entries(), before);
}

TEST_F(StoreCliTest, ExportThenImportGivesTheSameSaveAndListIsOneEntryALine) {
    // Keys that are legal but easy to damage: spaces, multi-byte UTF-8, characters that JSON has
    // to escape, and one that would be misread if it were ever used as a printf format.
    const std::vector<std::pair<std::string, std::string>> sets = {
        {"key with spaces", "-2147483648"}, {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "2147483647"},
        {"quote \" and \\", "true"},        {"%s%n", "false"},
        {"\xF0\x9F\x9A\x80", "0"},
    };
    for (const auto& [key, value] : sets) ASSERT_EQ(runStoreCommand(save, {"set", key, value}), 0) << key;
    const auto exported = (dir / "backup.json").string();
    ASSERT_EQ(runStoreCommand(save, {"export", exported}), 0);
    const std::string restored = (dir / "restored.sqlite").string();
    ASSERT_EQ(runStoreCommand(restored, {"import", exported}), 0);
    EXPECT_EQ(eng::KeyValueStore::open(restored)->entries(), entries());

    ::testing::internal::CaptureStdout();
    ASSERT_EQ(runStoreCommand(save, {"list"}), 0);
    std::istringstream listed(::testing::internal::GetCapturedStdout());
    std::size_t lines = 0;
    // Two tabs make three columns. This can be counted on because keys holding a tab or a line
    // break are refused when set, so a key cannot add a column or a line.
    for (std::string line; std::getline(listed, line); ++lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
    EXPECT_EQ(lines, entries().size());
}

}  // namespace
