#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/script.h"
#include "options.h"

class Runtime;
namespace eng {
class VirtualClock;
}

// Runs the game with no window on a virtual clock, driven by a script. Returns the exit code:
// 0 when the script ran to its end, 2 when a command could not be carried out (the message
// names the line), 1 when the run could not start.
int runHeadless(const Options& options);

// Runs script commands on a launched game, as --headless does; the browser's driver call uses it
// too. `beforeFrame` runs before each frame (the page hands its input over there). Returns ""
// when every command ran, else "SCRIPT:LINE: message" for the command that could not, where it stops.
std::string runScriptCommands(const Options& options, Runtime& runtime, eng::VirtualClock& clock,
                              const std::vector<ScriptCommand>& commands, const std::string& scriptName,
                              std::function<void()> beforeFrame = {});
