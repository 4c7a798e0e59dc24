/*
 * Breaks script text into commands and turns single words into numbers and booleans. parseScript
 * keeps each command twice, as words without quotes and as raw text from each word on, which
 * restOfLine reads when blanks matter. Bad input is told by return values (an empty optional,
 * false or a reason) and the caller makes the error of it.
 */
#include "driver/script.h"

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
        ++number;
        ScriptCommand command{number, {}, {}};
        std::string word;
        bool quoted = false, inWord = false;
        size_t end = line.size();  // where the comment starts
        std::vector<size_t> starts;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // Noted before the quote is handled, so a tail keeps its opening quote: `ad done "a
            // b"` has starts 0, 3 and 8.
            if (!inWord && !(c == ' ' || c == '\t' || c == '\r') && !(c == '#' && !quoted))
                starts.push_back(i);
            if (c == '"') {
                quoted = !quoted;
                // Set without adding a character, so that "" still counts as a word, an empty one.
                inWord = true;
                continue;
            }
            // Also ends a word it touches: a#b gives a.
            if (!quoted && c == '#') {
                end = i;
                break;
            }
            // A carriage return counts as a blank, so Windows line ends leave no trace.
            if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
                if (inWord) command.words.push_back(word);
                word.clear();
                inWord = false;
                continue;
            }
            word += c;
            inWord = true;
        }
        // An open quote runs to the line's end and is no error here; restOfLine reports it.
        if (inWord) command.words.push_back(word);
        size_t last = end;
        while (last > 0 && (line[last - 1] == ' ' || line[last - 1] == '\t' || line[last - 1] == '\r'))
            --last;
        for (size_t start : starts) command.tails.push_back(line.substr(start, last - start));
        if (!command.words.empty()) commands.push_back(std::move(command));
    }
    return commands;
}

bool restOfLine(const ScriptCommand& command, size_t index, std::string& rest) {
    rest.clear();
    if (index >= command.tails.size()) return true;
    const std::string& tail = command.tails[index];
    size_t quotes = 0;
    for (char c : tail) quotes += c == '"' ? 1 : 0;
    if (quotes % 2 != 0) return false;
    // Four quotes, as in "a" "b", are not one string and stay as written.
    if (quotes == 2 && tail.size() >= 2 && tail.front() == '"' && tail.back() == '"') {
        rest = tail.substr(1, tail.size() - 2);
    } else {
        rest = tail;
    }
    return true;
}

std::string frameCountProblem(double frames, const std::string& asWritten) {
    if (frames < 0) return "a count must not be negative";
    // Exactly 5184000 frames still passes.
    if (frames > static_cast<double>(kMostFramesACommand))
        return "'" + asWritten + "' is more than a day of game time (at most " +
               std::to_string(kMostFramesACommand) + " frames a command)";
    return {};
}

std::optional<long> parseInteger(const std::string& word) {
    if (word.empty()) return std::nullopt;
    // strtol sets errno on overflow but does not clear it, so an old error would refuse a good
    // number.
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
    // strtod reads "inf" and "nan" without error, so they are refused here.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBoolean(const std::string& word) {
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}
