#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "game/common/weapon_table.h"

// The two equipment slots, the stored ranks and variants, the weapon table as the battle holds it,
// and the ammunition counts.
struct WeaponSlotRecord {
    int capacity = 0;  // units the slot holds when full
};

// The monster the shot gate last fired at: its kind name and its tag.
struct ShotTarget {
    std::string kindName;
    int tag = -1;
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

    // The weapon table at the stored ranks, in code order (10, 11, 12, 20, ... 32).
    std::array<int, weapon_table::kVariantCount> ammoCodeTable{};
    std::array<int, weapon_table::kVariantCount> ammoBaseTable{};
    std::array<int, weapon_table::kVariantCount> variantDamageTable{};
    // Damage of one hit of each family, copied when that family last became the weapon in use.
    int mgDamage = 0;
    int laserDamage = 0;
    int rocketDamage = 0;
    float rocketBlastScale = 0.0f;
    float rocketEffectScale = 0.0f;
    std::string turretFrameName = "weap_machinegun.png";

    // Firing: a shot leaves only while the battle clock is strictly past nextFireTime.
    float fireInterval = 1.0f;
    double nextFireTime = 1.0;
    float rocketSpeed = 1.0f;
    int mlrsSalvoCount = 1;
    // Every shot and blast marker takes the next value as its tag; never reset in a battle.
    int projectileTagCounter = 0;
    std::optional<ShotTarget> lastTarget;

    bool slot2Filled() const { return equip2 >= 1; }
    // The variant of a weapon id; ids outside 1..3 count as the plain weapon.
    int variantOf(int weaponId) const {
        return weaponId >= 1 && weaponId <= 3 ? variants[static_cast<std::size_t>(weaponId - 1)] : 0;
    }
    weapon_table::Ranks ranks() const { return {mgRank, laserRank, rocketRank}; }
    // The weapon table's damage for the weapon's current variant (0 for a weapon it does not know).
    int tableDamageOf(int weaponId) const {
        const auto index = weapon_table::indexOfCode(weapon_table::codeOf(weaponId, variantOf(weaponId)));
        return index ? variantDamageTable[static_cast<std::size_t>(*index)] : 0;
    }
};

// What an ammunition label reads for a count.
inline std::string ammoText(int count) { return "Ammo: " + std::to_string(count); }
