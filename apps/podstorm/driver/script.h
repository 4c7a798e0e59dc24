#pragma once

#include <optional>
#include <string>
#include <vector>

// One command of a script: its words and the line it came from.
struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;
    // The line as written from the start of each word to its end, comment and trailing blanks
    // left off: tails[i] begins with words[i].
    std::vector<std::string> tails;
};

// Splits a script into commands: one a line, words separated by blanks, `#` starts a comment.
// A word in double quotes may hold blanks ("press \"COOP BATTLE\"").
std::vector<ScriptCommand> parseScript(const std::string& text);

// The rest of the line from word `index` on, as one text: blanks inside it are kept; a rest
// that is one double-quoted string loses its quotes (so "" is the empty text and " 12" keeps
// its blank). Empty when the line has no word `index`. False when a quote is left open.
bool restOfLine(const ScriptCommand& command, size_t index, std::string& rest);

// The longest one command may run, and --frames too: a day of game time. `frames N`, `seconds S`
// and `drag ... N` share it, so a count too large to finish is refused however it is written.
inline constexpr long kMostFramesACommand = 60L * 60 * 60 * 24;
// Why a count of frames cannot be run (negative, or past kMostFramesACommand); empty when it can.
// `asWritten` is the count as the command gave it, for the message.
std::string frameCountProblem(double frames, const std::string& asWritten);

// Number parsing that refuses trailing junk.
std::optional<long> parseInteger(const std::string& word);
std::optional<double> parseNumber(const std::string& word);
std::optional<bool> parseBoolean(const std::string& word);
