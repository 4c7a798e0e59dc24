/*
 * Decides in stages whether GL drawing would run on the processor: first from device nodes, before
 * any renderer exists, then from a live renderer whose reported driver string goes through the
 * name match. The window asks in that order, and a renderer that cannot be questioned counts as
 * not drawing on the CPU.
 */
#include "engine/backends/sdl/window/cpu_rasteriser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace eng::sdl {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);
}  // namespace

bool hasGpuDevice(const std::string& devDir) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    if (std::filesystem::exists(devDir + "/nvidia0", ec)) return true;
    // With the error code passed, a missing dri folder gives an end iterator instead of an
    // exception, so the loop is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(devDir + "/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    (void)devDir;
    return true;
#endif
}

bool namesCpuRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

bool drawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    // SDL's own renderer named "software" does not match, since the list holds the longer
    // "software rasterizer".
    if (namesCpuRasteriser(name)) return true;
    // The prefix test also takes in "opengles" and "opengles2".
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* glRenderer = getString ? getString(kGlRenderer) : nullptr;
    return glRenderer && namesCpuRasteriser(reinterpret_cast<const char*>(glRenderer));
}

}  // namespace eng::sdl
