/*
 * Works out hangar prices from the weapon, rank or pod version, pinning rank and pod prices to
 * int's range.
 */
#include "game/common/hangar_prices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/common/weapon_table.h"

namespace hangar_prices {

namespace {
int clampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int rankPrice(int weaponId, int rank) {
    // Widened before multiplying, so a huge rank can't overflow. Rank 10 costs 430 for the machine
    // gun, 760 otherwise.
    const int64_t r = rank;
    return clampToInt(weaponId == weapon_table::kMachineGun ? 30 * r + 130 : 60 * r + 160);
}

int podPrice(int podVersion) { return clampToInt(int64_t{5000} * podVersion); }

int enhancementPrice(int weaponId) {
    return weaponId == weapon_table::kMachineGun ? kMachineGunEnhancement : kOtherEnhancement;
}

}  // namespace hangar_prices
