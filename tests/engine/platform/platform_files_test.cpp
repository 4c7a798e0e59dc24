/*
 * Checks that readWholeFile gives back a file's bytes unchanged, or nullopt when it cannot open
 * the file, using files written to a scratch folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("podstorm_files_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned. Binary mode keeps line endings as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir_;
};

TEST_F(FilesTest, GivesEveryByteOfTheFile) {
    // The length is needed: without it the string would end at the NUL.
    const std::string withNul("a\0b", 3);
    const std::string large(300000, 'q');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no_final_newline", "seed 3\nframes 10"},
        {"windows_endings", "tap 1 2\r\nframes 5\r\n"},
        {"nul_byte", withNul},
        {"past_one_buffer", large + "end"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> read = eng::readWholeFile(write(c.name, c.bytes));
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(*read, c.bytes) << c.name;
    }
}

TEST_F(FilesTest, NothingWhenTheFileCannotBeOpened) {
    EXPECT_EQ(eng::readWholeFile((dir_ / "absent.json").string()), std::nullopt);
    EXPECT_EQ(eng::readWholeFile(""), std::nullopt);
}

}  // namespace
