#pragma once

#include <string>

#include "options.h"

// Runs the game with no window on a virtual clock, driven by a script. Returns the exit code:
// 0 when the script ran to its end, 2 when a command could not be carried out (the message
// names the line), 1 when the run could not start.
int runHeadless(const Options& options);
