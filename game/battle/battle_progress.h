#pragma once

#include "engine/math/geometry.h"

// Where the battle stands: zone, wave, kills and score.
struct BattleProgress {
    int zoneNumber = 1;  // "current_zone", or 1
    int zoneFace = 1;    // min(zoneNumber, 4): which zone art is shown
    int podVersion = 1;  // "podVersion", or 1
    int waveNumber = 1;
    int waveTarget = 5;         // engineStart adds the first wave's share
    int monstersRemaining = 1;  // shown by the monsters label
    int waveKillCount = 0;
    int runScore = 0;
    bool bossFightActive = false;
    bool zoneComplete = false;  // the zone's boss is dead: no further boss
};

// The shower of crystals after a crystal miner or a boss dies.
struct CrystalRain {
    bool active = false;
    int count = 1;
    eng::Vec2 position;
    float spread = 1.0f;
    double nextSoundMs = 1.0;  // battle clock of the next "coin.wav"
};
