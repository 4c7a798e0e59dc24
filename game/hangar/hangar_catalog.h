#pragma once

#include <array>
#include <string>
#include <string_view>

// What the hangar shows for each item in view: the weapons' names and pictures, and the two
// enhanced forms each weapon offers. The forms' owned names and pictures are the battle's own
// (weapon_table), so the hangar and the battle never disagree about them.
namespace hangar_catalog {

inline constexpr int kWeapons = 3;
inline constexpr int kPodSelector = 3;  // selector of the pod; 0..2 are the weapons
inline constexpr int kItems = 4;

struct EnhancementOption {
    std::string_view listName;     // as the option list names it ("GATTLING GUN")
    std::string_view listPicture;  // as the option list shows it
};

struct WeaponItem {
    std::string_view name;         // the name label ("M G")
    std::string_view picture;      // the item picture ("upgrade0.png")
    std::string_view requirement;  // heading below the enhancement rank ("NEED LVL 10 MG")
    std::array<EnhancementOption, 2> options;
};

// selector 0 machine gun, 1 laser, 2 rocket launcher.
const WeaponItem& weaponItem(int selector);

// The heading shown when the hangar first opens, before any switching.
inline constexpr std::string_view kFirstRequirement = "NEED LVL 10 M G";

// The name and picture of an owned form (variant 1 or 2) of a weapon id: the battle's label and
// icon frame ("MINI GUN", "weap_machinegun_1.png"). Empty for anything else.
std::string ownedName(int weaponId, int variant);
std::string ownedPicture(int weaponId, int variant);

}  // namespace hangar_catalog
