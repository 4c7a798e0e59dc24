#pragma once

#include "options.h"

// `--replay FILE`: plays a recorded input log back headless, on a fresh temporary save holding
// what the recorded run started from (or on `--save FILE`, which must not exist yet), and writes
// `--dump` / `--screenshot` at the end. Returns 0 when the log played to its end, 2 when the file
// is refused or an event cannot be played (the message names the line), 1 when the run could not
// start.
int runReplay(const Options& options);
