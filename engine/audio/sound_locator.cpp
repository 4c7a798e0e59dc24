/*
 * Asks the resolver on every call and takes an empty path as missing; only the names already
 * logged are remembered.
 */
#include "engine/audio/sound_locator.h"

#include <utility>

#include "engine/platform/log.h"

namespace eng {

SoundLocator::SoundLocator(SoundResolver resolver) : resolver_(std::move(resolver)) {}

std::string SoundLocator::locate(const std::string& name) {
    // Without a resolver every name is missing.
    std::string path = resolver_ ? resolver_(name) : std::string();
    if (path.empty() && reportedMissing_.insert(name).second) logf("audio: missing sound '%s'", name.c_str());
    return path;
}

}  // namespace eng
