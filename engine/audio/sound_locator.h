#pragma once

#include <set>
#include <string>

#include "engine/audio/audio_engine.h"

namespace eng {

// Resolves sound names to files and reports each missing one once, however often it is asked for.
class SoundLocator {
public:
    explicit SoundLocator(SoundResolver resolver);

    // The file for name, or "" when there is none.
    std::string locate(const std::string& name);

private:
    SoundResolver resolver_;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
