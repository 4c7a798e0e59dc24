/*
 * Adds a quarter of the capacity per pod version above 1.
 */
#include "game/battle/weapons/weapon_state.h"

int withPodVersionBonus(int capacity, int podVersion) {
    const double a = capacity;
    // The bonus alone is truncated: 25 at version 2 gives 25 + 6 = 31.
    return capacity + static_cast<int>(a * (podVersion - 1) * 0.25);
}
