// Which GL driver names make the window fall back to SDL's software renderer.

#include <gtest/gtest.h>

#include "engine/backends/sdl/cpu_rasteriser.h"

namespace eng::sdl {
namespace {

TEST(CpuRasteriserTest, NamesCpuDriversOnly) {
    struct Case {
        const char* glRenderer;
        bool cpu;
    };
    // `LLVMPIPE` shows that case does not matter, and `Gallium 0.4 on softpipe` that the name may
    // stand anywhere in the text. The radeonsi row contains LLVM yet is a GPU driver, so `llvm`
    // alone must not match.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"opengl", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(namesCpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}

}  // namespace
}  // namespace eng::sdl
