#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A PNG decoded to 8-bit RGBA (red first in memory, rows from the top), or why it could not be.
struct DecodedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes; empty on failure
    std::string error;          // "" once decoded
    // What the decoder noted and carried on past (a broken ancillary chunk); at most kMaxWarnings.
    std::vector<std::string> warnings;
    static constexpr size_t kMaxWarnings = 8;
};

// Decodes a whole PNG held in memory with libpng, under limits: sides up to kMaxImageSide, at most
// kMaxPngChunkBytes for one chunk and kMaxPngAncillaryChunks ancillary ones; ancillary chunks other
// than tRNS are skipped unread. A read past the buffer is an error, not a wait; libpng's messages
// come back here instead of going to stderr.
DecodedPng decodePng(std::span<const uint8_t> file);

inline constexpr size_t kMaxPngChunkBytes = 4u << 20;
inline constexpr uint32_t kMaxPngAncillaryChunks = 64;

}  // namespace eng
