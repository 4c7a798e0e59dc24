/*
 * One mutex for the process, constructed on the first call, which C++ makes thread-safe for local
 * statics.
 */
#include "engine/platform/sdl_subsystem_lock.h"

namespace eng {

std::mutex& sdlSubsystemLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace eng
