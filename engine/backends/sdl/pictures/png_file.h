#pragma once

#include <SDL.h>

#include <string>

namespace eng::sdl {

// Writes the surface to `path` as a PNG. The picture is encoded in memory first and then written
// and closed as one checked file (IMG_SavePNG leaves the close unchecked, so a full disk gave an
// empty file and success). "" on success, else why not ("cannot write 'PATH': No space left on
// device").
std::string writePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace eng::sdl
