#pragma once

// Whether an accelerated SDL renderer really rasterises on the CPU (Mesa's llvmpipe or softpipe,
// as under Xvfb or in a virtual machine): SDL's own software renderer then costs far less.

#include <SDL.h>

#include <string>
#include <string_view>

namespace eng::sdl {

// True for a GL driver name that names a CPU rasteriser.
bool namesCpuRasteriser(std::string_view glRenderer);

// Whether a graphics device a GL driver could draw on is there: on Linux a DRM node under `devDir`
// (/dev/dri's card or renderD nodes) or an NVIDIA device (`devDir`/nvidia0); elsewhere true. Without
// one, every GL driver is a CPU rasteriser: the window goes to the software renderer without
// starting GL to ask.
bool hasGpuDevice(const std::string& devDir = "/dev");

// True when `renderer` is an OpenGL one whose driver is a CPU rasteriser. Reads GL_RENDERER from
// the renderer's context, which SDL leaves current after creating it.
bool drawsOnCpu(SDL_Renderer* renderer);

}  // namespace eng::sdl
