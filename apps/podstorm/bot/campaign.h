#pragma once

#include <string>

#include "options.h"

// `podstorm sim --campaign`: one player's whole game, headless, from a fresh save: the
// autoplayer starts at the splash and plays run after run through every screen, banking each
// run's crystals, buying in the hangar between runs and moving on to the next zone when one is
// complete, until all four zones are complete or the run limit is reached. Writes a CSV line a
// run and prints a table a zone: the runs and game minutes it took, the hangar when it was
// completed, how its runs ended and the crystals banked a battle minute. A zone never completed
// is listed with how far its runs got: where such a player stalls.
struct CampaignOptions {
    long seed = 1;
    int maxRuns = 150;
    std::string csv;  // empty: sim-campaign.csv
};

int runCampaign(const Options& options, const CampaignOptions& campaign);
