/*
 * Starts SDL's video to learn which driver answers, and hands the running subsystem to the caller
 * as a session that stops it later. Starts and stops both take the shared subsystem lock.
 */
#include "engine/backends/sdl/window/sdl_display.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "engine/platform/sdl_subsystem_lock.h"

namespace eng::sdl {

namespace {

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// SDL_VIDEODRIVER may list several drivers, comma separated; SDL matches them without case.
bool requested(const std::string& list, const std::string& driver) {
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (SDL_strcasecmp(item.c_str(), driver.c_str()) == 0) return true;
    }
    return false;
}

std::nullopt_t noDisplay(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

VideoSession::~VideoSession() {
    // A moved-from session must not stop video: that start now belongs to the session it was moved
    // into.
    if (!held_) return;
    const std::lock_guard lock(sdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<VideoSession> openDisplay(std::string* why) {
    const std::string asked = envOrEmpty("SDL_VIDEODRIVER");
    // Checked before SDL starts; a driver named in the variable skips this test, since it may need
    // neither display.
    if (asked.empty() && envOrEmpty("DISPLAY").empty() && envOrEmpty("WAYLAND_DISPLAY").empty())
        return noDisplay(why, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    std::unique_lock lock(sdlSubsystemLock());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return noDisplay(why, std::string("SDL cannot start its video: ") + SDL_GetError());
    // Released before the session exists, because its destructor takes the same lock on the
    // failure returns below.
    lock.unlock();
    VideoSession video;  // stops video again on every way out but success
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    // With "x11,dummy" asked for, ending up on dummy is accepted; with nothing asked for, it is a
    // failure.
    if ((driver == "offscreen" || driver == "dummy") && !requested(asked, driver))
        return noDisplay(why, "SDL fell back to its '" + driver + "' video driver");
    if (driver.empty()) return noDisplay(why, "SDL has no video driver");
    return video;
}

}  // namespace eng::sdl
