// Linked into every test program: the defaults a test run needs before main() starts.

#include <cstdlib>

#include "support/test_assets.h"

namespace {
// No real display or sound card is used by unit tests; a test may still set its own driver.
const bool kDriversSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

// Allocations that system libraries keep for the life of the process are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libX11.so\n";
}

const char* testAssetDir() { return PODSTORM_ASSET_DIR; }
