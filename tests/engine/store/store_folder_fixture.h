#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace store_test {

// A fresh folder per test with the save's path in it, removed afterwards; the log is silenced and
// drained around each test.
class StoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "progress.sqlite").string();
        eng::setLogEcho(false);
        eng::takeLogLines();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        eng::takeLogLines();
        eng::setLogEcho(true);
    }

    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace store_test
