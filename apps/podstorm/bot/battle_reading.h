#pragma once

#include <string>

namespace eng {
class StateSource;
}

// The few battle fields the autoplayer reads, each as a snapshot's `state` shows it (a field the
// battle does not show keeps the value below): which part of the battle shows, for its play and
// the video platform's part, and the rest for the referee's tally. Read straight from the
// battle's state walk, so a look costs no snapshot document built and thrown away.
struct BattleReading {
    std::string offerPanel = "hidden";
    bool resultShown = false;
    bool zoneComplete = false;
    bool gameOver = false;
    bool paused = false;
    bool engineStarted = false;
    bool videoReady = false;
    bool videoAwaitingOutcome = false;
    bool bossFightActive = false;
    bool counting = false;
    int zoneNumber = 0;
    int waveNumber = 0;
    long runScore = 0;
    std::string deathCause;
    int carriersKilled = 0;  // kinds.carrierBoss.killed
};

BattleReading readBattle(eng::StateSource& source);
