#pragma once

#include <functional>
#include <string>

#include "engine/math/geometry.h"
#include "game/battle/screen_fit.h"
#include "game/battle/weapons/weapon_switch_panel.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct BattleLayers;
struct HudNodes;
struct PodNodes;
struct WeaponState;

// What the loadout reads and writes that others hold. The structs are filled as set-up goes on;
// the loadout reads them when it acts.
struct LoadoutStage {
    WeaponState* weapons = nullptr;        // the guns' weapon state
    const HudNodes* hud = nullptr;         // the ammunition labels and icons
    const BattleLayers* layers = nullptr;  // the HUD layer holds the panel
    const PodNodes* pod = nullptr;         // the turret shows the weapon in use
    ScreenFit screen;                      // the window laid out in, the screen scale
};

// The two equipped weapons as the battle uses them: the weapon table at the stored ranks, the
// weapon in use, switching between the slots (by the panel, a key, or when one runs dry), the
// ammunition counts and their display, and the switch panel it owns. Operation names follow the
// battle's own, which forward here.
class WeaponLoadout {
public:
    void setUp(const LoadoutStage& stage, std::function<void(const std::string&)> sound);

    // The weapon table at the stored ranks.
    void initialize_weaponAttributes();
    // Writes the base ammunition of the weapon's current variant into `out` (0 for no weapon).
    void getWeaponAttributes(int& out, int weaponId) const;
    // Makes the weapon's current variant the one that fires: turret frame, damage, rocket blast.
    void set_weapon(int weaponId);
    void setWeaponIconFrame(eng::Sprite* sprite, int weaponId) const;
    void setWeaponLabelName(eng::Label* label, int weaponId) const;
    // Takes one unit from the weapon in use and refreshes the display.
    void ammoUpdate();
    // Re-places the two ammunition icons beside their labels.
    void placeAmmoIcons();
    void switchWeaponInGame();
    void initialize_weaponSwitchHUD();
    void setVisibleWeaponSwitchHUD(bool visible);
    // The refill item: every filled slot gains its capacity.
    void refillAmmunition();
    // A supply crate: a tenth of each capacity.
    void refillFromCrate();

    WeaponSwitchPanel panel;

private:
    void stopLowAmmoWarning();
    // Each ammunition icon sized by the variant of the weapon it shows.
    void sizeAmmoIcons();

    LoadoutStage stage_;
    std::function<void(const std::string&)> sound_;
};
