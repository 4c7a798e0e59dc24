// Feeds arbitrary bytes to the reader of `podstorm store import` files. A file it accepts must
// hold only what a save can keep: valid keys, booleans as 0 or 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "apps/podstorm/store/store_import.h"
#include "engine/store/store_key.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<eng::KeyValueStore::Entry> entries;
    std::string error;
    if (readStoreImport(text, entries, error)) {
        for (const auto& e : entries) {
            if (!eng::isValidStoreKey(e.key)) __builtin_trap();
            if (e.type == eng::KeyValueStore::Entry::Boolean && e.value != 0 && e.value != 1)
                __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
