/*
 * Looks up weapon variants and computes their damage, firing pause, blast and capacity from ranks
 * and pod version. Lookups go through kVariants, while damage and fireInterval switch on the
 * variant's code and give 0 for an unknown one. Nothing here keeps state.
 */
#include "game/common/weapon_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace weapon_table {

namespace {
// Truncation toward zero of a non-negative product, as every rank rule does.
int share(double factor, int rank) { return static_cast<int>(factor * std::max(rank, 0)); }
}  // namespace

std::optional<Variant> find(int weaponId, int variant) {
    if (weaponId < 1 || weaponId > 3 || variant < 0 || variant > 2) return std::nullopt;
    // Relies on the table's code order: weapon 2, variant 1 gives index 4, which is code 21.
    return kVariants[static_cast<std::size_t>((weaponId - 1) * 3 + variant)];
}

std::optional<int> indexOfCode(int code) {
    for (std::size_t i = 0; i < kVariants.size(); ++i)
        if (kVariants[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

int damage(int code, Ranks r) {
    switch (code) {
        case 10:
        case 11:
            // At rank 7 the share is 2.8, cut to 2, so the damage is 3. A negative rank counts as
            // 0.
            return 1 + share(0.4, r.mg);
        case 12:
            return 3 + share(0.5, r.mg);
        case 20:
        case 21:
            return 3 + share(0.4, r.laser);
        case 22:
            return 12 + share(0.5, r.laser);
        case 30:
            return 10 + share(0.4, r.mg);
        case 31:
            return 3 + share(0.4, r.mg);
        case 32:
            return 30 + share(0.5, r.mg);
        default:
            return 0;
    }
}

std::array<int, kVariantCount> damageTable(Ranks ranks) {
    std::array<int, kVariantCount> table{};
    // Filled by table position, so an index from indexOfCode fits this array too.
    for (std::size_t i = 0; i < kVariants.size(); ++i) table[i] = damage(kVariants[i].code, ranks);
    return table;
}

float fireInterval(int code, Ranks r) {
    switch (code) {
        case 10:
            return static_cast<float>(400 - 2 * r.mg);
        case 11:
            // Half the falling interval: at rank 10, (250 - 20) * 0.5 = 115 ms.
            return static_cast<float>((250 - 2 * r.mg) * 0.5);
        case 12:
            return static_cast<float>(500 - 2 * r.mg);
        case 20:
        case 21:
        case 22:
            return static_cast<float>(800 - 10 * r.laser);
        case 30:
        case 31:
        case 32:
            return static_cast<float>(1800 - 10 * r.rocket);
        default:
            return 0.0f;
    }
}

RocketBlast rocketBlast(int variant) {
    switch (variant) {
        case 1:
            return {0.25f, 0.1f, 0.1f};
        case 2:
            return {1.2f, 0.4f, 0.3f};
        // Variant 0 and any number without its own case share this blast.
        default:
            return {0.8f, 0.2f, 0.3f};
    }
}

int capacity(int baseAmmo, int podVersion) {
    const double base = baseAmmo;
    // Base 25 at version 2 adds 6.25, cut to 6, giving 31. Versions below 1 lower the base, and
    // the clamp stops that at 0.
    const double raised = base + std::trunc(base * (static_cast<double>(podVersion) - 1) * 0.25);
    // A hand-edited pod version must not overflow the count.
    return static_cast<int>(std::clamp(raised, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace weapon_table
