// Feeds arbitrary bytes, as a save file, to the store: read without writing (the store tool),
// then opened for play (which may move it aside) and written to. Mutations of a real save reach
// SQLite's pages, the schema checks and the row reader. Nothing may crash, and what either open
// gives must be what a save can hold: valid keys, booleans as 0 or 1, and a store that works.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_key.h"

namespace {

namespace fs = std::filesystem;

// One folder for the process, emptied for every input; in memory where there is such a folder,
// since every commit syncs the file (fifty times the inputs a second).
const fs::path& folder() {
    static const fs::path path = [] {
        eng::setLogEcho(false);
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "podstorm-save-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return path;
}

void checkEntries(const eng::KeyValueStore& store) {
    for (const auto& e : store.entries()) {
        if (!eng::isValidStoreKey(e.key)) __builtin_trap();
        if (e.type == eng::KeyValueStore::Entry::Boolean && e.value != 0 && e.value != 1) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    const std::string path = (folder() / "progress.sqlite").string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
    }

    std::string error;
    if (auto reader = eng::KeyValueStore::openForReading(path, error)) {
        checkEntries(*reader);
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }

    {
        auto store = eng::KeyValueStore::open(path, "save_reader_fuzz");
        checkEntries(*store);
        store->setInteger("crystals", 1234);
        if (store->getInteger("crystals") != 1234) __builtin_trap();
        if (store->isPersistent() && !store->commit()) {
            // A commit may fail on a file SQLite refuses late; the store must still hold the value.
            if (store->getInteger("crystals") != 1234) __builtin_trap();
        }
    }
    eng::takeLogLines();
    return 0;
}
