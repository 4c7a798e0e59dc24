#pragma once

#include <string>

#include "options.h"

// `podstorm sim --zone Z --runs N`: N autoplayer runs of zone Z, headless, each from a fresh save
// with the zone open and its own seed, for judging the game's balance. Each run lasts from the
// battle's first tap to its result, then up to a minute and a half more in which the player may
// spend the banked crystals in the hangar. Writes one CSV line a run and prints the headline.
struct SimOptions {
    int zone = 1;
    int runs = 20;
    long seed = 1;
    std::string csv;  // empty: sim-zone<Z>.csv
    double maxRunMinutes = 30;
};

int runSim(const Options& options, const SimOptions& sim);
