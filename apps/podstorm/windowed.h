#pragma once

#include "options.h"

// Runs the game in a window until the player closes it (or after --frames N frames).
// Returns the exit code; 1 when there is no display.
int runWindowed(const Options& options);
