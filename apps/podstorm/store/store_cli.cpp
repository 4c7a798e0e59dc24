#include "store/store_cli.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "driver/script.h"
#include "engine/platform/input_file.h"
#include "engine/platform/log.h"
#include "engine/platform/output_file.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_key.h"
#include "store/store_import.h"

namespace {

using Entry = eng::KeyValueStore::Entry;

int refuse(const std::string& message) {
    std::fprintf(stderr, "podstorm store: %s\n", message.c_str());
    return 1;
}

std::string show(const Entry& e) {
    return e.type == Entry::Boolean ? (e.value ? "true" : "false") : std::to_string(e.value);
}

// A sorted map, not the insertion-ordered one: each key goes in at its place in log n, where the
// ordered one searches every key before it (an export of a million keys took most of an hour).
// The order is the same, since the store's keys come sorted.
nlohmann::json exportJson(const eng::KeyValueStore& store) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& e : store.entries()) {
        if (e.type == Entry::Boolean) {
            j[e.key] = e.value != 0;
        } else {
            j[e.key] = e.value;
        }
    }
    return j;
}

}  // namespace

int runStoreCommand(const std::string& savePath, const std::vector<std::string>& args) {
    if (args.empty()) return refuse("expected list, get KEY, set KEY VALUE, export [FILE] or import FILE");
    const std::string& verb = args[0];
    eng::setLogEcho(true);
    const bool edits = verb == "set" || verb == "import";
    std::unique_ptr<eng::KeyValueStore> store;
    if (edits) {
        store = eng::KeyValueStore::open(savePath, "podstorm store");
        // An edit kept in memory only would be lost when the tool exits; the store has said why.
        if (!store->isPersistent())
            return refuse("cannot write the save '" + savePath + "': " + store->whyNotSaved());
    } else {
        // Looking must not change anything: no file is created, none is moved aside.
        std::string error;
        store = eng::KeyValueStore::openForReading(savePath, error);
        if (!store) return refuse("cannot read the save '" + savePath + "': " + error);
    }
    const auto saved = [&] {
        if (store->commit()) return 0;
        // The message must stay true: no retry at exit may save what was reported lost.
        store->discardPending();
        return refuse("nothing was saved: writing '" + savePath + "' failed");
    };

    if (verb == "list" && args.size() == 1) {
        for (const auto& e : store->entries())
            std::printf("%s\t%s\t%s\n", e.key.c_str(), e.type == Entry::Boolean ? "boolean" : "integer",
                        show(e).c_str());
        return 0;
    }
    if (verb == "get" && args.size() == 2) {
        for (const auto& e : store->entries()) {
            if (e.key == args[1]) {
                std::printf("%s\n", show(e).c_str());
                return 0;
            }
        }
        return refuse("no key '" + args[1] + "'");
    }
    if (verb == "set" && args.size() == 3) {
        // What import would refuse is refused here too, so every save exports and imports back.
        if (!eng::isValidStoreKey(args[1])) return refuse(std::string(eng::kStoreKeyRule));
        if (auto b = parseBoolean(args[2])) {
            store->setBool(args[1], *b);
        } else if (auto i = parseInteger(args[2]); i && *i >= std::numeric_limits<int32_t>::min() &&
                                                   *i <= std::numeric_limits<int32_t>::max()) {
            store->setInteger(args[1], static_cast<int32_t>(*i));
        } else {
            return refuse("a value is a 32-bit integer, true or false, not '" + args[2] + "'");
        }
        return saved();
    }
    if (verb == "export" && args.size() <= 2) {
        // A key need not be UTF-8 (set from a shell); export it with replacement characters.
        const std::string text =
            exportJson(*store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (args.size() == 1) {
            // Standard output may be a full disk too.
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
                return refuse(std::string("cannot write the export: ") + std::strerror(errno));
            return 0;
        }
        if (const std::string why = eng::writeWholeFile(args[1], text); !why.empty()) return refuse(why);
        return 0;
    }
    if (verb == "import" && args.size() == 2) {
        // A million keys export to about twenty megabytes.
        constexpr std::size_t kMostImportBytes = std::size_t{256} << 20;
        const eng::InputFile file = eng::readInputFile(args[1], kMostImportBytes);
        if (file.status != eng::InputFile::Read) return refuse(file.error);
        std::vector<Entry> entries;
        std::string error;
        if (!readStoreImport(file.text, entries, error))
            return refuse("'" + args[1] + "' was not imported: " + error);
        for (const auto& e : entries) {
            if (e.type == Entry::Boolean) {
                store->setBool(e.key, e.value != 0);
            } else {
                store->setInteger(e.key, e.value);
            }
        }
        return saved();
    }
    return refuse("expected list, get KEY, set KEY VALUE, export [FILE] or import FILE");
}
