#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/geometry.h"

namespace eng {

// Width and height of a PNG from its first 24 bytes (signature and IHDR chunk), without decoding.
struct PngSize {
    std::optional<Size> size;
    std::string error;  // why there is no size
};

inline constexpr size_t kPngHeaderBytes = 24;

PngSize readPngSize(std::span<const uint8_t> header);
PngSize readPngSizeFromFile(const std::string& path);

}  // namespace eng
