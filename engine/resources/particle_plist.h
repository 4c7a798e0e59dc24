#pragma once

#include <optional>
#include <string>

#include "engine/resources/particle_config.h"
#include "engine/resources/plist.h"

namespace eng {

// More particles than this are never kept by one emitter, whatever its file asks for.
inline constexpr unsigned kMaxParticlesPerSystem = 5000;

// Interprets a parsed property list as a gravity-mode particle emitter. Keys that are absent keep
// the defaults of ParticleConfig, but `maxParticles` must be there (it tells an emitter from any
// other property list). Numbers may be <integer> or <real>; a present key of the wrong type, or a
// number that is not finite or absurdly large, fails the file. The texture lies in the folder of
// the property list.
std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, const std::string& plistName,
                                                 std::string& error);

}  // namespace eng
