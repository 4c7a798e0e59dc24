/*
 * Derives a zone's monster strength and spawn timing from its number, growing in straight lines
 * from the zone 1 values, with limits on three of the spawn intervals.
 */
#include "game/battle/zone_params.h"

#include <algorithm>

ZoneParams zoneParamsFor(int zoneNumber) {
    // Float arithmetic; integer fields truncate toward zero.
    const float z = static_cast<float>(zoneNumber);
    const float x = z - 1.0f;
    auto trunc = [](float v) { return static_cast<int>(v); };
    ZoneParams p;
    p.smallSpeed = trunc(140.0f + 15.0f * x);
    p.mediumSpeed = trunc(70.0f + 55.0f * x);
    p.mediumHitPoints = trunc(5.0f + 25.0f * x);
    p.bigSpeed = trunc(40.0f + 40.0f * x);
    p.bigHitPoints = trunc(20.0f + 45.0f * x);
    p.rangedSpeed = trunc(100.0f + 30.0f * x);
    p.rangedHitPoints = trunc(3.0f + 5.0f * x);
    p.crystalMinerHitPoints = trunc(20.0f + 15.0f * x);
    // Grows from 4 seconds in zone 1 to the limit of 8 in zone 5.
    p.smallSpawnInterval = std::min(z + 3.0f, 8.0f);
    p.mediumSpawnInterval = std::max(10.0f - 4.0f * z, 2.0f);
    // Falls from 30 seconds in zone 1 to the floor of 5 in zone 4.
    p.bigSpawnInterval = std::max(40.0f - 10.0f * z, 5.0f);
    p.rangedSpawnInterval = 20.0f;
    p.smallKillScore = 1;
    // Needs mediumHitPoints set first; zone 1 gives 5 * 0.3 = 1.5, cut to 1.
    p.killScore = trunc(static_cast<float>(p.mediumHitPoints) * 0.3f);
    return p;
}
