/*
 * Walks the chunk headers of a WAVE sound, eight bytes at a time, and stops at the first thing
 * that would keep its sound from being read. One templated walk serves both entry points, which
 * differ in the reader they pass it: a copy out of memory, or a seek and read in a stream. Chunk
 * contents are stepped over by their stated length.
 */
#include "engine/audio/wav_layout.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace {

uint32_t littleEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, so a top byte of 0x80 or more cannot run into the
    // sign bit of an int.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// `read(offset, out)` fills 8 bytes at `offset` and answers false when it cannot.
template <class Read>
std::string walkWav(uint64_t fileSize, Read read) {
    std::array<uint8_t, 8> head{};
    if (fileSize < 12 || !read(0, head.data())) return "";
    // The mixer also takes a bare "WAVE" start with no RIFF header; its chunks follow at once.
    uint64_t at = 0;
    if (std::memcmp(head.data(), "WAVE", 4) == 0) {
        at = 4;
    } else if (std::memcmp(head.data(), "RIFF", 4) == 0 && read(4, head.data()) &&
               std::memcmp(head.data() + 4, "WAVE", 4) == 0) {
        // The second read refilled head with bytes 4 to 11, so "WAVE" was compared at file byte 8.
        at = 12;
    } else {
        return "";
    }
    bool sawFormat = false;
    while (true) {
        if (fileSize - at < 8)
            return "the file ends at byte " + std::to_string(fileSize) + " before its data chunk";
        if (!read(at, head.data())) return "cannot read the file at byte " + std::to_string(at);
        const uint32_t length = littleEndian32(head.data() + 4);
        const uint64_t left = fileSize - at - 8;
        const std::string type(reinterpret_cast<const char*>(head.data()), 4);
        if (type == "data") {
            if (!sawFormat) return "its data chunk comes before any \"fmt \" chunk";
            if (length > left)
                return "its data chunk claims " + std::to_string(length) + " bytes where the file has " +
                       std::to_string(left);
            if (length == 0) return "its data chunk holds no sound";
            return "";
        }
        if (length > left)
            return "its \"" + type + "\" chunk at byte " + std::to_string(at) + " claims " +
                   std::to_string(length) + " bytes where the file has " + std::to_string(left);
        if (type == "fmt ") sawFormat = true;
        // Chunks are padded to an even length.
        at += 8 + uint64_t{length} + (length & 1u);
        // An odd last chunk may lack its pad byte: in a 45-byte file, a 1-byte chunk at 36 moves
        // at to 46. Unclamped, fileSize - at would wrap round to a huge number and pass the check
        // for eight remaining bytes.
        if (at > fileSize) at = fileSize;
    }
}

}  // namespace

std::string wavLayoutProblem(std::span<const uint8_t> file) {
    return walkWav(file.size(), [file](uint64_t at, uint8_t* out) {
        if (file.size() - at < 8) return false;
        std::memcpy(out, file.data() + at, 8);
        return true;
    });
}

std::string wavFileProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open the file";
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read the file's size: " + ec.message();
    return walkWav(size, [&in](uint64_t at, uint8_t* out) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(out), 8);
        return in.gcount() == 8;
    });
}

}  // namespace eng
