// Which GL driver names, and which machines without a graphics device, make the window use SDL's
// software renderer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/sdl/window/cpu_rasteriser.h"

namespace eng::sdl {
namespace {

// Letter case does not matter, as LLVMPIPE shows. The word LLVM alone must not count, since the
// radeonsi name of a real graphics card contains it too. An empty name is not taken for a CPU
// driver.
TEST(CpuRasteriserTest, NamesCpuDriversOnly) {
    struct Case {
        const char* glRenderer;
        bool cpu;
    };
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

// A made-up /dev for each case: which nodes mean a GL driver could draw on a device.
TEST(CpuRasteriserTest, GpuDeviceIsADrmNodeOrAnNvidiaDevice) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "podstorm_gpu_devices";
    struct Case {
        const char* name;
        // Paths below the made-up root; a trailing slash asks for a folder, anything else for a
        // file.
        std::vector<std::string> nodes;
        bool gpu;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card node only", {"dri/card0"}, true},
        {"other dri entries", {"dri/by-path/"}, false},
        {"nvidia", {"nvidia0"}, true},
        {"nvidia's control node alone", {"nvidiactl"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty root: a renderD128 left from an earlier case would make the
        // by-path case report a device.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& node : c.nodes) {
            if (node.ends_with('/')) {
                fs::create_directories(root / node);
            } else {
                // For dri/card0 this creates dri; for nvidia0 the parent is the root, which
                // already exists.
                fs::create_directories((root / node).parent_path());
                // An ordinary one-byte file stands in for the device node, so the answer has to
                // come from names, not from file types.
                std::ofstream(root / node).put('\0');
            }
        }
        EXPECT_EQ(hasGpuDevice(root.string()), c.gpu);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace eng::sdl
