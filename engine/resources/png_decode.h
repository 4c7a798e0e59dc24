#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// The byte order of a decoded pixel: red first, or blue first (SDL's ARGB8888 on a little-endian
// machine, which the renderer's textures use, so they take the pixels without converting them).
enum class PixelOrder { Rgba, Bgra };

// A PNG decoded to 8-bit RGBA (in the order asked for, rows from the top), or why it could not be.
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
DecodedPng decodePng(std::span<const uint8_t> file, PixelOrder order = PixelOrder::Rgba);

inline constexpr size_t kMaxPngChunkBytes = 4u << 20;
inline constexpr uint32_t kMaxPngAncillaryChunks = 64;

}  // namespace eng
