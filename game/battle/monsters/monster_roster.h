#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/math/geometry.h"

// The seven monster kinds and the values a zone gives them. Everything here is fixed for a battle
// once the zone is known, so it is computed once into a table instead of being scattered as
// separate fields.

enum class MonsterKindId : int { Small, Medium, Big, Ranged, CrystalMiner, CarrierBoss, SmallBoss };

inline constexpr std::size_t kMonsterKindCount = 7;

// The kinds in the order of the tables below.
inline constexpr std::array<MonsterKindId, kMonsterKindCount> kAllMonsterKinds{
    MonsterKindId::Small,        MonsterKindId::Medium,      MonsterKindId::Big,      MonsterKindId::Ranged,
    MonsterKindId::CrystalMiner, MonsterKindId::CarrierBoss, MonsterKindId::SmallBoss};

constexpr std::size_t kindIndex(MonsterKindId id) { return static_cast<std::size_t>(id); }

// What a physics body carries in its collision mask so the contact handler knows what it touched.
namespace type_code {
inline constexpr int kPod = 1;
inline constexpr int kSmall = 2;
inline constexpr int kMedium = 3;
inline constexpr int kSupplyCrate = 4;
inline constexpr int kBig = 5;
inline constexpr int kGib = 7;
inline constexpr int kRanged = 8;
inline constexpr int kCarrierBoss = 9;
inline constexpr int kSmallBoss = 10;
inline constexpr int kCrystalMiner = 13;
// Every monster body reports its contacts with the pod.
inline constexpr int kContactTestMask = 1;
}  // namespace type_code

// The name used for a kind in snapshots ("small", "crystalMiner", ...).
const char* monsterKindKey(MonsterKindId id);

// "zone" + min(zone, 4) + the kind's suffix; "crystal_miner" for the miner, which has no zone art.
std::string monsterKindName(MonsterKindId id, int zone);

// One kind's values for a zone.
struct MonsterStats {
    std::string kindName;
    std::string artPrefix;  // frames artPrefix + "_1.png", "_2.png" are its idle animation
    const char* spawnSound = "";
    int typeCode = 0;
    int hitPoints = 0;
    int speed = 0;              // points per second
    double spawnIntervalS = 0;  // small kind: between bursts
    int firstWave = 0;          // spawned while the wave number is at least this; 0 = launched otherwise
    float scale = 0;            // multiple of the horizontal screen scale, both axes
    bool hasBody = true;
    bool keepsActionTimes = false;  // acts on its own (shoots or launches)
    int firstActionTime = 0;        // battle-clock ms of the first action, for kinds that keep them
};

using MonsterRoster = std::array<MonsterStats, kMonsterKindCount>;

// The whole table for zone z (1 and up); hit points and speeds truncated toward zero.
MonsterRoster makeMonsterRoster(int zone);

// The monster shots: the ranged monsters' and the small bosses'.
enum class MonsterShotId : int { Ranged, SmallBoss };

struct MonsterShotStats {
    std::string shotKindName;  // prefix of the shot picture and of the shooter's firing frames
    const char* sound = "";
    float pictureScale = 1;  // multiple of the horizontal screen scale
    int shotSpeed = 0;       // points per second
    int chaseSpeed = 0;      // the shooter's speed once it has fired
    eng::Color3B flash;
    double refireDelayMs = 0;
};

MonsterShotStats makeMonsterShotStats(MonsterShotId id, int zone);

// Small-monster bursts: the burst size after a spawn at `wave`. It grows with the wave past wave 10
// until it exceeds 9, then stays for the battle.
int nextSproutSize(int sproutSize, int wave, int zone);

// The carrier boss launches small bosses in bursts of this many...
int carrierBurstLength(int zone);
// ...one every this many ms...
int carrierBurstGapMs(int zone);
// ...and rests this long after each burst.
int carrierBurstPauseMs(int zone);
