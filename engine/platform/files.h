#pragma once

#include <optional>
#include <string>

namespace eng {

// The whole of a file, byte for byte; nothing when it cannot be opened (an empty path included).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace eng
