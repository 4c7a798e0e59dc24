#pragma once

// Whether an accelerated SDL renderer really rasterises on the CPU (Mesa's llvmpipe or softpipe,
// as under Xvfb or in a virtual machine): SDL's own software renderer then costs far less.

#include <SDL.h>

#include <string_view>

namespace eng::sdl {

// True for a GL driver name that names a CPU rasteriser.
bool namesCpuRasteriser(std::string_view glRenderer);

// True when `renderer` is an OpenGL one whose driver is a CPU rasteriser. Reads GL_RENDERER from
// the renderer's context, which SDL leaves current after creating it.
bool drawsOnCpu(SDL_Renderer* renderer);

}  // namespace eng::sdl
