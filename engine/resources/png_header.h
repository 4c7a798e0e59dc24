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

// The largest image file read. A 4096 x 4096 picture stored without compression is 64 MiB; a file
// beyond that is refused before it is read. The default pack's largest file is 1.5 MB.
inline constexpr uint64_t kMaxImageFileBytes = 72ull << 20;

PngSize readPngSize(std::span<const uint8_t> header);
PngSize readPngSizeFromFile(const std::string& path);

// The header's size once the whole file's chunk layout holds: IHDR first, every chunk's length
// inside the file, an IDAT, and IEND to close it. A chunk whose length claims more than the file
// holds is refused here, by its type and offset, before a decoder could try to skip or allocate it.
// The file walk seeks over chunk data, so it costs a few reads however large the picture.
PngSize checkPngChunks(std::span<const uint8_t> file);
PngSize checkPngFile(const std::string& path);

}  // namespace eng
