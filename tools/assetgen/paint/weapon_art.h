#pragma once

#include "paint/canvas.h"

namespace assetgen {

enum class Weapon { MachineGun, Laser, Rocket };

// A turret pointing right, pivot at the picture's centre. Variant 0 is 48 x 24; the enhanced
// variants 1 and 2 are 96 x 48 (the game draws them at a fraction of the base scale). `flash` 0 is
// the resting frame, 1 and 2 the two muzzle-animation frames.
Canvas drawTurret(Weapon weapon, int variant, int flash);
// The hangar's picture of a weapon: its base turret on a small stand, 50 x 34.
Canvas drawWeaponPicture(Weapon weapon);

}  // namespace assetgen
