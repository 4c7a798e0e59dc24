#pragma once

#include <string>

// The battle clock and the flags that say which phase the battle is in.
struct BattleClockState {
    // Milliseconds of the game clock, refreshed at the start of every frame and by the touch
    // handlers; every due time of the battle is compared with it.
    double nowMs = 1.0;
    bool engineStarted = false;  // the first tap has started the battle
    bool battleRunning = false;  // monsters, weapons and pick-ups are live
    bool gameOver = false;       // the pod has died; taps are ignored
    bool vulnerable = true;      // the pod can die
    bool portalReady = false;    // the portal may be entered
    // What killed the pod last ("" before any death): a monster kind, "smallBoss", "carrier", or
    // the shot kind that reached it. Kept for the balance figures of bot runs.
    std::string deathCause;
};
