/*
 * Turns script text into numbered commands and single words into typed values. A line is scanned
 * character by character, with quote and word state that starts afresh on each line, so an
 * unclosed quote ends with its line. The parsers return an empty optional instead of a default
 * when a word does not fit.
 */
#include "script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

std::vector<ScriptCommand> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so a command keeps its line number in the text.
        ++number;
        ScriptCommand command{number, {}};
        std::string word;
        bool quoted = false, inWord = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
                // A quote starts a word even with nothing inside, so `""` yields an empty word.
                inWord = true;
                continue;
            }
            if (!quoted && c == '#') break;
            if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
                if (inWord) command.words.push_back(word);
                word.clear();
                inWord = false;
                continue;
            }
            word += c;
            inWord = true;
        }
        if (inWord) command.words.push_back(word);
        if (!command.words.empty()) commands.push_back(std::move(command));
    }
    return commands;
}

std::optional<long> parseInteger(const std::string& word) {
    if (word.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod accepts "inf" and "nan" without setting errno, hence the separate finiteness test.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBoolean(const std::string& word) {
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}
