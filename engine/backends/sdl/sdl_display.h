#pragma once

#include <string>

namespace eng::sdl {

// Whether a window can be shown. SDL falls back to its offscreen (or dummy) video driver when no
// display answers; the window counts that as no display unless SDL_VIDEODRIVER asked for that
// driver. On false, `why` (if given) says what is missing. Leaves the video subsystem as it found it.
bool hasDisplay(std::string* why);

}  // namespace eng::sdl
