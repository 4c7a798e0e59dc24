/*
 * Builds the two file lists a battle needs for its art: sprite sheets and whole images. Both take
 * the zone face, which selects the zone's own files, and otherwise return fixed names in a fixed
 * order. Nothing is loaded here: loadAtlases walks the sheet list for the battle, and each call
 * returns a fresh vector that the caller owns.
 */
#include "game/battle/battle_pictures.h"

#include <array>

#include "game/battle/battle_style.h"

namespace battle_pictures {

// Joins three groups in order: shared sheets, the zone's sheets, then the late ones. For one zone
// face that is 8 + 19 + 9 = 36 names. Reordering them can change which picture a frame name gives.
std::vector<std::string> sheets(int zoneFace) {
    static constexpr std::array kShared = {"asteroid.plist",        "a_ammo.plist",
                                           "a_oxy.plist",           "gauge.plist",
                                           "asset.plist",           "weapons_projectiles.plist",
                                           "new_crystalDrop.plist", "new_crystal_miner.plist"};
    // Only the endings are kept here; zoneArt turns each into a file name for the zone face, so a
    // new zone face needs all 19 files.
    static constexpr std::array kZone = {"_monster.plist",
                                         "_monster_big_meat_3.plist",
                                         "_monster_big_meat_2.plist",
                                         "_monster_big_meat_1.plist",
                                         "_monster_small_meat_3.plist",
                                         "_monster_small_meat_2.plist",
                                         "_monster_small_meat_1.plist",
                                         "_monster_medium_meat_3.plist",
                                         "_monster_medium_meat_2.plist",
                                         "_monster_medium_meat_1.plist",
                                         "_monster_ranged_meat_3.plist",
                                         "_monster_ranged_meat_2.plist",
                                         "_monster_ranged_meat_1.plist",
                                         "_monster_small_boss_meat_1.plist",
                                         "_monster_small_boss_meat_2.plist",
                                         "_monster_small_boss_meat_3.plist",
                                         "_monster_carrier_boss_meat_1.plist",
                                         "_monster_carrier_boss_meat_2.plist",
                                         "_monster_carrier_boss_meat_3.plist"};
    // Kept apart from kShared so that these load after the zone's sheets and win a clash of frame
    // names with them.
    static constexpr std::array kLate = {
        "bg_star_1.plist",       "bg_star_2.plist",      "bg_star_3.plist",  "shootingstar.plist",
        "enhancedWeapons.plist", "floating_parts.plist", "bomb_parts.plist", "pods.plist",
        "specialWeapons.plist"};
    std::vector<std::string> all(kShared.begin(), kShared.end());
    for (const char* suffix : kZone) all.push_back(battle_style::zoneArt(zoneFace, suffix));
    all.insert(all.end(), kLate.begin(), kLate.end());
    return all;
}

// Only the background depends on the zone face. These names have to match the ones the battle
// creates its sprites from, such as boundary.png and attack_radius.png in the set-up: a picture
// missing from the list would not be decoded before the battle begins.
std::vector<std::string> images(int zoneFace) {
    // The arena first: it is the largest and shows from the first frame. The inner boundary is
    // never drawn (its box bounds the pod): decoding it would only take 9 MB.
    std::vector<std::string> all = {battle_style::zoneArt(zoneFace, "_background.png"),
                                    "boundary.png",
                                    "ammoWarn.png",
                                    "attack_radius.png",
                                    "movement_radius.png",
                                    "movement_radius2.png",
                                    "gesture.png",
                                    "special_bar_fill.png",
                                    "special_bar_shade.png",
                                    "unlock2.png",
                                    "boss_gauge_shade.png",
                                    "boss_gauge_fill.png",
                                    "weaponSwitchPanel.png",
                                    "weaponSwitchPanel_1.png",
                                    "hint_ammo.png",
                                    "hint_special.png",
                                    "hint_weapons.png",
                                    "hint_portal.png",
                                    "hint_monster1.png",
                                    "warning.png",
                                    "shell.png",
                                    "nextBt_blink.png",
                                    "prompt.png",
                                    "continue_panel.png",
                                    "continue_panel_off.png"};
    return all;
}

}  // namespace battle_pictures
