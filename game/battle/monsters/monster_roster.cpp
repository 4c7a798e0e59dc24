/*
 * Turns a zone number into the names, strengths and rhythms that its monsters and their shots run
 * on. The roster gets shared defaults first, then a block for each kind overrides what differs,
 * partly from the zone parameters and partly by formula or fixed number. The names built here also
 * become prefixes of picture and animation names, so changing one means changing the art to match.
 * Nothing is stored between calls.
 */
#include "game/battle/monsters/monster_roster.h"

#include <algorithm>

#include "game/battle/zone_params.h"

namespace {

// Zones past 4 reuse the names of zone 4, so zone 7 gives "zone4"; the strengths further down
// still use the real zone number.
int zoneFace(int zone) { return std::min(zone, 4); }

std::string zonePrefix(int zone) { return "zone" + std::to_string(zoneFace(zone)); }

const char* kindSuffix(MonsterKindId id) {
    switch (id) {
        case MonsterKindId::Small:
            return "_monster_small";
        case MonsterKindId::Medium:
            return "_monster_medium";
        case MonsterKindId::Big:
            return "_monster_big";
        case MonsterKindId::Ranged:
            return "_monster_ranged";
        case MonsterKindId::CarrierBoss:
            return "_monster_carrier_boss";
        case MonsterKindId::SmallBoss:
            return "_monster_small_boss";
        // The miner has no zone-dependent name; monsterKindName returns before asking for its
        // suffix.
        case MonsterKindId::CrystalMiner:
            break;
    }
    return "";
}

// Values are computed in single precision and truncated, as the zone tables were tuned.
int truncated(float v) { return static_cast<int>(v); }

}  // namespace

const char* monsterKindKey(MonsterKindId id) {
    switch (id) {
        case MonsterKindId::Small:
            return "small";
        case MonsterKindId::Medium:
            return "medium";
        case MonsterKindId::Big:
            return "big";
        case MonsterKindId::Ranged:
            return "ranged";
        case MonsterKindId::CrystalMiner:
            return "crystalMiner";
        case MonsterKindId::CarrierBoss:
            return "carrierBoss";
        case MonsterKindId::SmallBoss:
            return "smallBoss";
    }
    return "";
}

// Medium in zone 6 becomes "zone4_monster_medium", while the miner has the same name in every
// zone.
std::string monsterKindName(MonsterKindId id, int zone) {
    if (id == MonsterKindId::CrystalMiner) return "crystal_miner";
    return zonePrefix(zone) + kindSuffix(id);
}

MonsterRoster makeMonsterRoster(int zone) {
    const float z = static_cast<float>(zone);
    // Zero in zone 1, so the constant term of each formula that uses x is the zone 1 value.
    const float x = z - 1.0f;
    // The zone's strengths and rhythms are the battle's zone parameters; the rest is per kind.
    const ZoneParams zoneValues = zoneParamsFor(zone);
    MonsterRoster r;
    // Has to run before the blocks below, which replace some of these defaults, such as the scale
    // of the small kinds and the art prefix of the ranged one.
    for (MonsterKindId id : kAllMonsterKinds) {
        MonsterStats& s = r[kindIndex(id)];
        s.kindName = monsterKindName(id, zone);
        s.artPrefix = s.kindName + "_idle";
        s.scale = 0.75f;
    }

    MonsterStats& small = r[kindIndex(MonsterKindId::Small)];
    small.spawnSound = "monstersmallmany.wav";
    small.typeCode = type_code::kSmall;
    small.hitPoints = 1;
    small.speed = zoneValues.smallSpeed;
    // The cast drops any fraction, so intervals are whole numbers.
    small.spawnIntervalS = static_cast<int>(zoneValues.smallSpawnInterval);
    small.firstWave = 1;
    small.scale = 0.5f;

    MonsterStats& medium = r[kindIndex(MonsterKindId::Medium)];
    medium.spawnSound = "monstermedium.wav";
    medium.typeCode = type_code::kMedium;
    medium.hitPoints = zoneValues.mediumHitPoints;
    medium.speed = zoneValues.mediumSpeed;
    medium.spawnIntervalS = static_cast<int>(zoneValues.mediumSpawnInterval);
    medium.firstWave = 3;

    MonsterStats& big = r[kindIndex(MonsterKindId::Big)];
    big.spawnSound = "monsterbig.wav";
    big.typeCode = type_code::kBig;
    big.hitPoints = zoneValues.bigHitPoints;
    big.speed = zoneValues.bigSpeed;
    big.spawnIntervalS = static_cast<int>(zoneValues.bigSpawnInterval);
    big.firstWave = 6;

    // The ranged monster arrives looking like a medium one; its own frames come with its first shot.
    MonsterStats& ranged = r[kindIndex(MonsterKindId::Ranged)];
    // Only the art is borrowed; kindName stays that of the ranged kind.
    ranged.artPrefix = monsterKindName(MonsterKindId::Medium, zone) + "_idle";
    ranged.spawnSound = "monstermedium.wav";
    ranged.typeCode = type_code::kRanged;
    ranged.hitPoints = zoneValues.rangedHitPoints;
    ranged.speed = zoneValues.rangedSpeed;
    ranged.spawnIntervalS = static_cast<int>(zoneValues.rangedSpawnInterval);
    ranged.firstWave = 8;
    ranged.keepsActionTimes = true;
    ranged.firstActionTime = 3;

    MonsterStats& miner = r[kindIndex(MonsterKindId::CrystalMiner)];
    // No "_idle" ending here, unlike the default prefix set in the loop.
    miner.artPrefix = "crystal_miner";
    miner.spawnSound = "monstermedium.wav";
    miner.typeCode = type_code::kCrystalMiner;
    miner.hitPoints = zoneValues.crystalMinerHitPoints;
    miner.speed = 20;
    miner.spawnIntervalS = 60;
    miner.firstWave = 1;

    MonsterStats& carrier = r[kindIndex(MonsterKindId::CarrierBoss)];
    carrier.spawnSound = "monsterbig.wav";
    carrier.typeCode = type_code::kCarrierBoss;
    // Hit points rise by 750 and speed by 10 with each zone: 60 and 40 in zone 1, 1560 and 60 in
    // zone 3.
    carrier.hitPoints = truncated(750.0f * x + 60.0f);
    carrier.speed = truncated(10.0f * x + 40.0f);
    carrier.spawnIntervalS = 10;
    carrier.hasBody = false;
    carrier.keepsActionTimes = true;
    // Early enough that its first small bosses come at once.
    carrier.firstActionTime = truncated(std::max(5.0f - 0.5f * z, 3.0f));

    // The carrier sets the rhythm; the gate of this kind only keeps it to one launch a frame.
    MonsterStats& smallBoss = r[kindIndex(MonsterKindId::SmallBoss)];
    smallBoss.spawnSound = "monstersmallmany.wav";
    smallBoss.typeCode = type_code::kSmallBoss;
    // One more hit point every second zone: 1 in zone 1, 2 in zones 2 and 3, 3 in zone 4.
    smallBoss.hitPoints = truncated(z * 0.5f) + 1;
    smallBoss.speed = 230;
    smallBoss.spawnIntervalS = 0;
    smallBoss.scale = 0.5f;
    smallBoss.keepsActionTimes = true;
    return r;
}

MonsterShotStats makeMonsterShotStats(MonsterShotId id, int zone) {
    const float x = static_cast<float>(zone) - 1.0f;
    MonsterShotStats s;
    s.sound = "weaponlaser.wav";
    if (id == MonsterShotId::Ranged) {
        // The shooter's kind name, because the attack code adds "_projectile.png", "_firing" and
        // "_idle" to it to find the pictures.
        s.shotKindName = monsterKindName(MonsterKindId::Ranged, zone);
        s.pictureScale = 1.0f;
        // Truncation swallows the half steps: 150 in zone 1, 153 in zone 2 (from 153.5), 157 in
        // zone 3.
        s.shotSpeed = truncated(3.5f * x + 150.0f);
        s.chaseSpeed = 100;
        s.flash = {0, 255, 0};
        s.refireDelayMs = 3000;
    } else {
        s.shotKindName = monsterKindName(MonsterKindId::SmallBoss, zone);
        s.pictureScale = 0.5f;
        s.shotSpeed = truncated(3.0f * x + 200.0f);
        s.chaseSpeed = 140;
        s.flash = {255, 102, 102};
        // Added to the battle clock after each shot, so it is the least time between two shots of
        // the same monster.
        s.refireDelayMs = 10000;
    }
    return s;
}

int nextSproutSize(int sproutSize, int wave, int zone) {
    // Recomputed from the wave until the size passes 9, then held. In zone 1, wave 11 gives 5 +
    // 2.75, cut to 7, and growth stops at 10 in wave 20; in zone 2, wave 11 already gives 10.
    if (sproutSize <= 9 && wave > 10) return static_cast<int>(5.0 + wave * 0.25 * zone);
    return sproutSize;
}

// Launches before the long pause: 16 in zone 1, 20 in zone 3. The carrier code tests its count for
// equality with this, then resets it to zero.
int carrierBurstLength(int zone) { return (zone + 7) * 2; }
// Shrinks from 490 in zone 1 to the floor of 250, reached in zone 25.
int carrierBurstGapMs(int zone) { return std::max(500 - 10 * zone, 250); }
// Shrinks from 7750 in zone 1 to the floor of 5000, reached in zone 12.
int carrierBurstPauseMs(int zone) { return std::max(8000 - 250 * zone, 5000); }
