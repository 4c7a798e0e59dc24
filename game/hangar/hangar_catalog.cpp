/*
 * Serves the hangar's fixed weapon texts from a constant table indexed by selector, and fetches
 * the name and picture of an owned form from weapon_table by weapon id and variant.
 */
#include "game/hangar/hangar_catalog.h"

#include <algorithm>

#include "game/common/weapon_table.h"

namespace hangar_catalog {

namespace {
const std::array<WeaponItem, kWeapons> kWeaponItems{{
    {"M G",
     "upgrade0.png",
     "NEED LVL 10 MG",
     {{{"GATTLING GUN", "weap_machinegun_1_1.png"}, {"CANNON", "weap_machinegun_2_1.png"}}}},
    {"LASER GUN",
     "upgrade1.png",
     "NEED LVL 10 LASER",
     {{{"PRISM", "weap_laser_1.png"}, {"YAMATO", "weap_laser_2.png"}}}},
    {"ROCKET LAUNCHER",
     "upgrade2.png",
     "NEED LVL 10 ROCKET",
     {{{"MLRS", "weap_rocket_1.png"}, {"NUCLEAR", "weap_rocket_2.png"}}}},
}};
}  // namespace

// A selector outside 0..2 is clamped, not refused: 3, the pod's, gives the rocket launcher entry
// and -1 the machine gun's.
const WeaponItem& weaponItem(int selector) {
    return kWeaponItems[static_cast<std::size_t>(std::clamp(selector, 0, kWeapons - 1))];
}

std::string ownedName(int weaponId, int variant) {
    // Variants below 1 skip the lookup, so a weapon with no form gives an empty string.
    const auto form = variant >= 1 ? weapon_table::find(weaponId, variant) : std::nullopt;
    return form ? std::string(form->label) : std::string();
}

std::string ownedPicture(int weaponId, int variant) {
    const auto form = variant >= 1 ? weapon_table::find(weaponId, variant) : std::nullopt;
    return form ? std::string(form->iconFrame) : std::string();
}

}  // namespace hangar_catalog
