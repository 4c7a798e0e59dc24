// Feeds arbitrary bytes to the settings-file reader ($XDG_CONFIG_HOME/podstorm/settings.json). A
// file it accepts gives levels from 0 to 1; a refusal says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/common/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto s = parseSettings(text, why)) {
        if (!(s->musicVolume >= 0 && s->musicVolume <= 1 && s->effectsVolume >= 0 && s->effectsVolume <= 1))
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
