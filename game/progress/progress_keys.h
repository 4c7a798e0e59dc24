#pragma once

#include <array>
#include <string>
#include <string_view>

// Every key of the player's saved progress, in one place. Integers are 32-bit; an absent key
// reads 0 or false.
namespace keys {

enum class KeyType { Integer, Boolean };

struct KeyInfo {
    std::string_view name;
    KeyType type;
    int startValue;  // what the first writer puts there (absent still reads 0/false)
};

// Currency and score
inline constexpr std::string_view kCrystals = "crystals";
inline constexpr std::string_view kSpentCrystals = "spentCrystals";
inline constexpr std::string_view kBestScore = "best_score";
inline constexpr std::string_view kBestWave = "best_wave";
inline constexpr std::string_view kBonusCrystal = "bonusCrystal";
// Zones
inline constexpr std::string_view kCurrentZone = "current_zone";
inline constexpr std::string_view kCurrentSubZone = "current_subZone";
inline constexpr std::string_view kAccomplishedZone = "accomplishedZone";
inline constexpr std::string_view kNextBossWave = "nextBossWave";
// Hangar, weapons and pod
inline constexpr std::string_view kMgRank = "mg_rank";
inline constexpr std::string_view kLaserRank = "laser_rank";
inline constexpr std::string_view kRocketRank = "rocket_rank";
inline constexpr std::string_view kPodVersion = "podVersion";
// Equipment
inline constexpr std::string_view kEquip1 = "equip1";
inline constexpr std::string_view kEquip2 = "equip2";
inline constexpr std::string_view kEquips = "equips";
// Items
inline constexpr std::string_view kItemAmmo = "item2";
inline constexpr std::string_view kItemBomb = "item3";
// Flags
inline constexpr std::string_view kFirstGame = "FirstGame";
inline constexpr std::string_view kPlayAgain = "playAgain";
inline constexpr std::string_view kTutorial1 = "tutorial1";
inline constexpr std::string_view kTutorial2 = "tutorial2";
inline constexpr std::string_view kTutorial3 = "tutorial3";
inline constexpr std::string_view kTutorialSpecialLaser = "isTutorialSpecialLaser";
inline constexpr std::string_view kTutorialBonus = "tutorial_bonus";
// Kept by the mine-defence scene, which no screen opens.
inline constexpr std::string_view kCurrentWave = "current_wave";
inline constexpr std::string_view kMinerals = "minerals";

// Starting values the first readers write.
inline constexpr int kStartZone = 1;
inline constexpr int kStartPodVersion = 1;
inline constexpr int kFirstBossWave = 10;
inline constexpr int kStartEquip1 = 1;  // machine gun
inline constexpr int kStartEquip2 = 3;  // rocket launcher
inline constexpr int kStartEquips = 2;

// "weapon" + weapon id: the enhancement variant of that weapon.
std::string weaponVariantKey(int weaponId);
// Ship-part counters: prefix of the part kind + pod version ("BOOSTER_V2").
inline constexpr std::string_view kBoosterPrefix = "BOOSTER_V";
inline constexpr std::string_view kEnginePrefix = "ENGINE_V";
inline constexpr std::string_view kChassisPrefix = "CHASSIS_V";
// partKind 1 booster, 2 engine, 3 chassis; "" for any other kind.
std::string shipPartKey(int partKind, int podVersion);

// The values a stored integer can mean: weapon ranks 0-19, weapon variants 0-2, the pod version
// 1-4, zones 1-5 (accomplishedZone 0 when none is), equipped weapons 0-3, and no negative balance,
// score or count. A hand-edited save may hold anything; every reader takes the value through this,
// so the game never computes with (or shows) a number its tables do not have.
struct StoredRange {
    int min;
    int max;
};
StoredRange storedRange(std::string_view key);
int clampStored(std::string_view key, int value);

// The complete table, for tools and tests; parameterised keys are listed expanded.
const std::array<KeyInfo, 42>& allKeys();

}  // namespace keys
