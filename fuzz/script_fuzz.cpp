// Feeds arbitrary bytes to the headless script reader and to the number readers every command's
// arguments go through. Any crash, sanitizer report or leak is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/podstorm/driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int previousLine = 0;
    for (const ScriptCommand& c : parseScript(text)) {
        // Commands come in file order, each with at least its verb.
        if (c.line <= previousLine || c.words.empty()) __builtin_trap();
        previousLine = c.line;
        for (const std::string& word : c.words) {
            (void)parseInteger(word);
            (void)parseNumber(word);
            (void)parseBoolean(word);
        }
    }
    return 0;
}
