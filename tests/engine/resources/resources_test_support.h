#pragma once

// A scratch asset folder per test, and helpers to write the files the resources module reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace restest {

inline std::filesystem::path makeScratchDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("podstorm-res-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The first bytes of a PNG: signature and IHDR chunk, enough for a size read.
inline std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    };
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
    be32(0);                                          // CRC, not checked by a size read
    return bytes;
}

// A chunk: length, type, data and a check value (not checked by the chunk walk).
inline std::string pngChunk(const std::string& type, const std::string& data, uint32_t claimed) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((claimed >> shift) & 0xFF);
    return bytes + type + data + std::string(4, '\0');
}
inline std::string pngChunk(const std::string& type, const std::string& data = "") {
    return pngChunk(type, data, static_cast<uint32_t>(data.size()));
}

// A PNG whose chunk layout holds (header, one IDAT, IEND), enough for the layout; its pixels do not
// decode.
inline std::string pngFile(uint32_t width, uint32_t height) {
    return pngHeader(width, height) + pngChunk("IDAT", "xx") + pngChunk("IEND");
}

inline std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Lines logged since the last call that start with `prefix`.
inline std::vector<std::string> logLinesStartingWith(const std::string& prefix) {
    std::vector<std::string> lines = eng::takeLogLines();
    std::erase_if(lines, [&](const std::string& l) { return l.rfind(prefix, 0) != 0; });
    return lines;
}

// A scratch folder, with the log quiet and drained around each test.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogEcho(false);
        eng::takeLogLines();
        dir = makeScratchDir();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        eng::takeLogLines();
        eng::setLogEcho(true);
    }
    void write(const std::string& name, const std::string& bytes) { writeFile(dir / name, bytes); }

    std::filesystem::path dir;
};

}  // namespace restest
