#include "store/store_import.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/store/store_key.h"

namespace {

using Entry = eng::KeyValueStore::Entry;
// The sorted map: the insertion-ordered one searches every key already read for each new one, so
// a file of 80,000 keys took 16 s to read.
using SortedJson = nlohmann::json;

// The JSON parser keeps a whole number as signed or unsigned by its sign, and one too large for
// 64 bits as a float. Each is checked in its own type: 2^64 - 1 read as signed would be -1.
std::optional<int32_t> storeInteger(const SortedJson& value) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= lo && v <= hi) return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

// What a refused value is, in a few words whatever its size: a nested value or a long text is
// named by its type, never printed (printing a deep value recurses once per level).
std::string describe(const SortedJson& value) {
    if (value.is_number()) return value.dump();
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// A key as a message shows it: at most 64 bytes, on one line (JSON escapes), invalid UTF-8 replaced.
std::string shown(const std::string& key) {
    constexpr std::size_t kLongest = 64;
    const bool cut = key.size() > kLongest;
    const std::string quoted = SortedJson(cut ? key.substr(0, kLongest) : key)
                                   .dump(-1, ' ', false, SortedJson::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2) + (cut ? "..." : "");
}

}  // namespace

bool readStoreImport(const std::string& text, std::vector<Entry>& out, std::string& error) {
    SortedJson j = SortedJson::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "the file must hold one JSON object of key: value";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (!eng::isValidStoreKey(key)) {
            error = key.empty() ? std::string("an empty key is not allowed")
                                : "'" + shown(key) + "': " + eng::kStoreKeyRule;
            return false;
        }
        if (value.is_boolean()) {
            out.push_back({key, Entry::Boolean, value.get<bool>() ? 1 : 0});
        } else if (auto v = storeInteger(value)) {
            out.push_back({key, Entry::Integer, *v});
        } else {
            error =
                "'" + shown(key) + "': a value is a 32-bit integer, true or false, not " + describe(value);
            return false;
        }
    }
    return true;
}
