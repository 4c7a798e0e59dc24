#pragma once

#include <cstdio>
#include <string>

#include "bot/autoplayer.h"

// The autoplayer's session in a few lines: frames and game time, the screens it saw, its runs
// (won, lost, continued), what it pressed. `frames` is the session's length.
void printBotReport(const BotTally& tally, long frames, std::FILE* out);
