#pragma once

// Monster strength and spawn rhythm of a zone, fixed for a battle at set-up.
struct ZoneParams {
    int smallSpeed = 0;
    int mediumSpeed = 0;
    int mediumHitPoints = 0;
    int bigSpeed = 0;
    int bigHitPoints = 0;
    int rangedSpeed = 0;
    int rangedHitPoints = 0;
    int crystalMinerHitPoints = 0;
    float smallSpawnInterval = 0;  // seconds between bursts
    float mediumSpawnInterval = 0;
    float bigSpawnInterval = 0;
    float rangedSpawnInterval = 0;
    int smallKillScore = 0;  // also the small boss's
    int killScore = 0;       // medium, big, ranged and carrier boss
};

ZoneParams zoneParamsFor(int zoneNumber);
