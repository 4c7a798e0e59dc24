#pragma once

#include <optional>
#include <string>
#include <vector>

// One command of a script: its words and the line it came from.
struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;
};

// Splits a script into commands: one a line, words separated by blanks, `#` starts a comment.
// A word in double quotes may hold blanks ("press \"COOP BATTLE\"").
std::vector<ScriptCommand> parseScript(const std::string& text);

// Number parsing that refuses trailing junk.
std::optional<long> parseInteger(const std::string& word);
std::optional<double> parseNumber(const std::string& word);
std::optional<bool> parseBoolean(const std::string& word);
