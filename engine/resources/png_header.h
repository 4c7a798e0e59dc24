#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/math/geometry.h"

namespace eng {

// Width and height of a PNG from its first 24 bytes (signature and IHDR chunk), without decoding.
// A side beyond kMaxImageSide is an error naming the size and the limit.
struct PngSize {
    std::optional<Size> size;
    std::string error;  // why there is no size
};

inline constexpr size_t kPngHeaderBytes = 24;

// The largest image side the engine loads. A picture is decoded whole into memory (4 bytes a pixel),
// so a 16384 x 16384 file would cost gigabytes; the default pack's largest side is 2000.
inline constexpr uint32_t kMaxImageSide = 4096;

PngSize readPngSize(std::span<const uint8_t> header);
PngSize readPngSizeFromFile(const std::string& path);

}  // namespace eng
