#pragma once

#include <array>
#include <cstddef>

// The two equipment slots, the stored ranks and variants, and the ammunition counts.
struct WeaponSlotRecord {
    int capacity = 0;  // units the slot holds when full
};

struct WeaponState {
    int equip1 = 0;  // weapon id of slot 1
    int equip2 = 0;  // weapon id of slot 2; below 1 means the slot is empty
    int weaponInUse = 1;
    int mgRank = 0;
    int laserRank = 0;
    int rocketRank = 0;
    std::array<int, 3> variants{};  // "weapon1".."weapon3", indexed by weapon id - 1
    WeaponSlotRecord slot1;
    WeaponSlotRecord slot2;
    int slot1Ammo = 0;
    int slot2Ammo = 0;
    int totalAmmo = 0;  // reference for the low-ammunition warning
    bool lowAmmoWarned = false;

    bool slot2Filled() const { return equip2 >= 1; }
    // The variant of a weapon id; ids outside 1..3 count as the plain weapon.
    int variantOf(int weaponId) const {
        return weaponId >= 1 && weaponId <= 3 ? variants[static_cast<std::size_t>(weaponId - 1)] : 0;
    }
};

// A capacity raised by a quarter of itself for each pod version above 1 (truncated).
int withPodVersionBonus(int capacity, int podVersion);
