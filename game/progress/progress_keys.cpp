/*
 * Builds the composed key names, gives the range a stored integer may have, and lists the keys
 * with their types and start values. Ranges are found by comparing key names, and clampStored
 * applies them to whatever was read. Nothing here reads or writes the store, so callers pass the
 * value in.
 */
#include "game/progress/progress_keys.h"

#include <algorithm>
#include <limits>

namespace keys {

std::string weaponVariantKey(int weaponId) { return "weapon" + std::to_string(weaponId); }

// Kind 2 with version 3 gives "ENGINE_V3". The version is appended unchecked, so the caller must
// pass one that exists.
std::string shipPartKey(int partKind, int podVersion) {
    std::string_view prefix;
    switch (partKind) {
        case 1:
            prefix = kBoosterPrefix;
            break;
        case 2:
            prefix = kEnginePrefix;
            break;
        case 3:
            prefix = kChassisPrefix;
            break;
        default:
            return {};
    }
    return std::string(prefix) + std::to_string(podVersion);
}

// A key that matches no line falls through to 0 up to the largest int, so a new key with a tighter
// limit needs its own line here.
StoredRange storedRange(std::string_view key) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMaxRank = 19, kMaxVariant = 2, kLastPodVersion = 4, kLastZone = 5, kLastWeapon = 3;
    if (key == kMgRank || key == kLaserRank || key == kRocketRank) return {0, kMaxRank};
    if (key == weaponVariantKey(1) || key == weaponVariantKey(2) || key == weaponVariantKey(3))
        return {0, kMaxVariant};
    // Absent reads 0, which the first reader replaces with the start value.
    if (key == kPodVersion) return {0, kLastPodVersion};
    if (key == kCurrentZone) return {0, kLastZone};
    if (key == kAccomplishedZone) return {0, kLastZone};
    if (key == kEquip1 || key == kEquip2) return {0, kLastWeapon};
    if (key == kEquips) return {0, 2};
    // Balances, scores, counts and wave numbers.
    return {0, kMax};
}

// A rank of 25 becomes 19 and one of -4 becomes 0. std::clamp requires min not to exceed max,
// which every range above keeps.
int clampStored(std::string_view key, int value) {
    const StoredRange range = storedRange(key);
    return std::clamp(value, range.min, range.max);
}

const std::array<KeyInfo, 42>& allKeys() {
    using enum KeyType;
    // Built once, on the first call. The names are views, so each row must point at text that
    // lives as long as the program; a string returned by weaponVariantKey would dangle, hence the
    // literals. A new row also needs the size changed here and in the header.
    static const std::array<KeyInfo, 42> table{{
        {kCrystals, Integer, 0},
        {kSpentCrystals, Integer, 0},
        {kBestScore, Integer, 0},
        {kBestWave, Integer, 0},
        {kBonusCrystal, Integer, 0},
        {kCurrentZone, Integer, kStartZone},
        {kCurrentSubZone, Integer, 0},
        {kAccomplishedZone, Integer, 0},
        {kNextBossWave, Integer, kFirstBossWave},
        {kMgRank, Integer, 0},
        {kLaserRank, Integer, 0},
        {kRocketRank, Integer, 0},
        {"weapon1", Integer, 0},
        {"weapon2", Integer, 0},
        {"weapon3", Integer, 0},
        {kPodVersion, Integer, kStartPodVersion},
        {kEquip1, Integer, kStartEquip1},
        {kEquip2, Integer, kStartEquip2},
        {kEquips, Integer, kStartEquips},
        {kItemAmmo, Integer, 0},
        {kItemBomb, Integer, 0},
        {"BOOSTER_V2", Integer, 0},
        {"BOOSTER_V3", Integer, 0},
        {"BOOSTER_V4", Integer, 0},
        {"ENGINE_V2", Integer, 0},
        {"ENGINE_V3", Integer, 0},
        {"ENGINE_V4", Integer, 0},
        {"CHASSIS_V2", Integer, 0},
        {"CHASSIS_V3", Integer, 0},
        {"CHASSIS_V4", Integer, 0},
        {kFirstGame, Boolean, 1},
        {kPlayAgain, Boolean, 0},
        {kTutorial1, Boolean, 0},
        {kTutorial2, Boolean, 0},
        {kTutorial3, Boolean, 0},
        {kTutorialSpecialLaser, Boolean, 0},
        {kTutorialBonus, Boolean, 0},
        {kCurrentWave, Integer, 0},
        {kMinerals, Integer, 0},
        {"BOOSTER_V5", Integer, 0},
        {"ENGINE_V5", Integer, 0},
        {"CHASSIS_V5", Integer, 0},
    }};
    return table;
}

}  // namespace keys
