/*
 * Checks the structure of a PNG without decompressing it and reports its size. readPngSize judges
 * the signature, the IHDR chunk and the side limits from the first bytes; walkChunks starts from
 * that verdict and steps from chunk to chunk until IEND. checkPngChunks and checkPngFile share the
 * walk and differ in how they fetch 8 bytes: by a copy from memory or a seek in the file. On
 * failure `size` is empty and `error` says why.
 */
#include "engine/resources/png_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift, since it would otherwise become a signed
    // int and a top byte of 0x80 or more would reach the sign bit. The bytes 00 00 01 00 give 256.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool isChunkType(const uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        // The ranges are spelled out because std::isalpha depends on the locale, while chunk types
        // are ASCII letters.
        const uint8_t c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

std::string chunkName(const uint8_t* type) {
    return isChunkType(type) ? std::string(reinterpret_cast<const char*>(type), 4) : std::string("?");
}

// Walks the chunks after the signature. `read(offset, out)` fills 8 bytes at `offset` (the length
// and type of a chunk) and answers false when it cannot.
template <class Read>
PngSize walkChunks(uint64_t fileSize, std::span<const uint8_t> header, Read read) {
    // A header that passes has all 24 bytes, so for a buffer `fileSize - at` below starts at 16 or
    // more.
    PngSize result = readPngSize(header);
    if (!result.size) return result;
    if (fileSize > kMaxImageFileBytes) {
        result.size.reset();
        result.error = "PNG file of " + std::to_string(fileSize) + " bytes is beyond the " +
                       std::to_string(kMaxImageFileBytes) + "-byte limit";
        return result;
    }
    // The header check has already filled in `size`; clearing it here keeps a refused file from
    // returning both a size and an error.
    const auto refuse = [&result](std::string why) {
        result.size.reset();
        result.error = std::move(why);
        return result;
    };
    bool sawData = false;
    // Skips the 8-byte signature. The walk meets IHDR again as its first chunk: 13 bytes of data,
    // so the next one starts at 8 + 12 + 13 = 33.
    uint64_t at = 8;
    while (true) {
        // A chunk is its length, its type, its data and a 4-byte check.
        if (fileSize - at < 12)
            return refuse("PNG ends at byte " + std::to_string(fileSize) + " before IEND");
        std::array<uint8_t, 8> head{};
        if (!read(at, head.data())) return refuse("cannot read the PNG at byte " + std::to_string(at));
        const uint32_t length = bigEndian32(head.data());
        const uint8_t* type = head.data() + 4;
        // Cannot wrap, as at least 12 bytes were just found to remain. In a 100-byte file with
        // `at` 33, 55 bytes are left for data: a length of 60 is refused, while 55 moves `at` to
        // 100, where the next turn reports the missing IEND.
        const uint64_t left = fileSize - at - 12;
        if (!isChunkType(type))
            return refuse("PNG chunk at byte " + std::to_string(at) + " has no valid type");
        if (length > 0x7FFFFFFFu || length > left)
            return refuse("PNG chunk '" + chunkName(type) + "' at byte " + std::to_string(at) + " claims " +
                          std::to_string(length) + " bytes where the file has " + std::to_string(left));
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
        // The walk ends here, so bytes after IEND are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!sawData) return refuse("PNG has no image data (IDAT)");
            return result;
        }
        // Moves at least 12 bytes each turn, so the loop ends; the length check above keeps `at`
        // from passing the file's end.
        at += 12 + uint64_t{length};
    }
}

}  // namespace

PngSize readPngSize(std::span<const uint8_t> header) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngSize result;
    // The size is tested first so that memcmp never reads past a short buffer.
    if (header.size() < sizeof kSignature || std::memcmp(header.data(), kSignature, sizeof kSignature) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    if (header.size() < kPngHeaderBytes) {
        result.error = "truncated PNG header";
        return result;
    }
    // From here the length is at 0, the type at 4, the width at 8 and the height at 12, which ends
    // at byte 24 of the file, exactly kPngHeaderBytes.
    const uint8_t* chunk = header.data() + 8;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        result.error = "PNG does not start with an IHDR chunk";
        return result;
    }
    const uint32_t width = bigEndian32(chunk + 8), height = bigEndian32(chunk + 12);
    // The format allows 1 .. 2^31 - 1 each way.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        result.error = "PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is invalid";
        return result;
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        result.error = "PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is beyond the " + std::to_string(kMaxImageSide) + "x" +
                       std::to_string(kMaxImageSide) + " limit";
        return result;
    }
    // Sides up to 4096 are held exactly by a float.
    result.size = Size{static_cast<float>(width), static_cast<float>(height)};
    return result;
}

PngSize readPngSizeFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open file"};
    std::array<uint8_t, kPngHeaderBytes> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A file shorter than the header fails the read, but gcount still tells how much arrived, and
    // readPngSize names the fault from that.
    return readPngSize(std::span<const uint8_t>(header.data(), static_cast<size_t>(in.gcount())));
}

PngSize checkPngChunks(std::span<const uint8_t> file) {
    // first() must not ask for more than the span holds, hence the minimum for buffers under 24
    // bytes.
    return walkChunks(file.size(), file.first(std::min(file.size(), kPngHeaderBytes)),
                      [file](uint64_t at, uint8_t* out) {
                          // Needs no bounds check of its own: walkChunks calls it only with 12
                          // bytes or more left at `at`.
                          std::memcpy(out, file.data() + at, 8);
                          return true;
                      });
}

PngSize checkPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open file"};
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, "cannot read the file's size: " + ec.message()};
    std::array<uint8_t, kPngHeaderBytes> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = static_cast<size_t>(in.gcount());
    return walkChunks(size, std::span<const uint8_t>(header.data(), got), [&in](uint64_t at, uint8_t* out) {
        // seekg does nothing on a stream in a failed state, so the flags are reset first. A short
        // read then shows as a count below 8.
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(out), 8);
        return in.gcount() == 8;
    });
}

}  // namespace eng
