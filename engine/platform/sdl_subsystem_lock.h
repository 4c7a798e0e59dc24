#pragma once

#include <mutex>

namespace eng {

// SDL counts the starts of its subsystems in plain counters, and starting one (audio, gamepads)
// also counts a start of the events it implies: two threads starting or stopping subsystems at
// once can lose a count. Every SDL_InitSubSystem and SDL_QuitSubSystem in the engine holds this.
std::mutex& sdlSubsystemLock();

}  // namespace eng
