#pragma once

#include "engine/core/director.h"
#include "engine/platform/clock.h"

// Milliseconds of the one clock every game timer compares against (real in the window,
// virtual headless). A double: a float of milliseconds would lose whole milliseconds.
inline double gameClockMs() { return eng::Director::current()->clock().nowMs(); }
