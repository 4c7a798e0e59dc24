/*
 * Copies a file through a binary stream; an empty file gives an empty string, not nullopt.
 */
#include "engine/platform/files.h"

#include <fstream>
#include <sstream>

namespace eng {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace eng
