/*
 * Finds a PNG's pixel size from its first bytes without decoding the picture. The file reader
 * passes on however many bytes it got, and the header reader tests signature, length, first chunk
 * and size in that order, stopping at the first failure. A result carries either a size or an
 * error text.
 */
#include "engine/resources/png_header.h"

#include <array>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// Bytes are widened before shifting, since a top byte of 0x80 or more would overflow a signed int.
// 00 00 01 00 gives 256.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

PngSize readPngSize(std::span<const uint8_t> header) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngSize result;
    if (header.size() < sizeof kSignature || std::memcmp(header.data(), kSignature, sizeof kSignature) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    if (header.size() < kPngHeaderBytes) {
        result.error = "truncated PNG header";
        return result;
    }
    // Counted from here, bytes 0-3 hold the chunk length, 4-7 its type, 8-11 the width and 12-15
    // the height.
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
    result.size = Size{static_cast<float>(width), static_cast<float>(height)};
    return result;
}

PngSize readPngSizeFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open file"};
    std::array<uint8_t, kPngHeaderBytes> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // gcount keeps the zero padding of a short file from being read as header bytes.
    return readPngSize(std::span<const uint8_t>(header.data(), static_cast<size_t>(in.gcount())));
}

}  // namespace eng
