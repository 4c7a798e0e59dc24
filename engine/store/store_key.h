#pragma once

#include <string_view>

namespace eng {

// A store key is a non-empty UTF-8 text with no control characters (no tab, no line break): what
// every tool can show on one line and carry through JSON and back exactly. It depends on nothing
// else, so the readers of outside files check keys with it as the store does.
bool isValidStoreKey(std::string_view key);

// The rule in words, for the messages that refuse a key.
inline constexpr const char* kStoreKeyRule =
    "a key is a non-empty UTF-8 text without control characters (tabs, line breaks)";

}  // namespace eng
