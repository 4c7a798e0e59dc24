// Feeds arbitrary bytes to the picture readers: the chunk walk the layout and the renderer run
// first, and libpng's decode under its limits (run whatever the walk said, so the decoder meets
// lying chunks too). A decoded picture must have the pixels its size says; a refusal says why.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/resources/png_decode.h"
#include "engine/resources/png_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const eng::PngSize layout = eng::checkPngChunks(bytes);
    if (!layout.size && layout.error.empty()) __builtin_trap();
    const eng::DecodedPng png = eng::decodePng(bytes);
    if (png.error.empty()) {
        if (png.width == 0 || png.height == 0 || png.width > eng::kMaxImageSide ||
            png.height > eng::kMaxImageSide || png.rgba.size() != size_t{png.width} * png.height * 4)
            __builtin_trap();
    } else if (!png.rgba.empty()) {
        __builtin_trap();
    }
    if (png.warnings.size() > eng::DecodedPng::kMaxWarnings) __builtin_trap();
    return 0;
}
