// Feeds arbitrary bytes to the replay-file reader. A refusal names a line of the file and says
// why; an accepted file's clock never goes back and its window is one the program can open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/podstorm/replay/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReplayParseError error;
    const auto replay = parseReplay(text, error);
    if (!replay) {
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (error.line < 1 || error.line > lines + 1 || error.message.empty()) __builtin_trap();
        return 0;
    }
    if (replay->width < 64 || replay->height < 64) __builtin_trap();
    double clock = replay->launchClockMs;
    for (const ReplayEvent& e : replay->events) {
        if (e.kind == ReplayEvent::Frame || e.kind == ReplayEvent::Background ||
            e.kind == ReplayEvent::Foreground) {
            if (e.clockMs < clock) __builtin_trap();
            clock = e.clockMs;
        }
        if (e.kind == ReplayEvent::Store && e.entry.key.empty()) __builtin_trap();
    }
    return 0;
}
