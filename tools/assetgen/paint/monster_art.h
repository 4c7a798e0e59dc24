#pragma once

#include <cstdint>

#include "pack/asset_catalog.h"
#include "paint/canvas.h"
#include "paint/palette.h"

namespace assetgen {

struct MonsterPose {
    int idleFrame = 0;  // 0 or 1: the two idle frames differ by a wobble
    int firing = 0;     // 0 not firing; 1 to 3 the glow of the firing frames grows
};

// Side of the square picture of a monster kind: the pod is 80 x 64, so small monsters are
// smaller than it once scaled and the carrier boss several times larger.
int monsterSize(catalog::Monster kind);
Canvas drawMonster(int zone, catalog::Monster kind, MonsterPose pose);
Canvas drawCrystalMiner(int frame);
// The palette of the crystal miner, which looks the same in every zone.
const ZonePalette& minerPalette();
// A meat chunk: part 1 a torn lump with bone, part 2 a small juicy blob, part 3 an eyeball.
Canvas drawGib(const ZonePalette& palette, int part, int frame, double sizeFactor, std::uint64_t seed);
// A glowing shot with a white core, so the game's tints read well on it.
Canvas drawMonsterShot(Rgb colour, int size);

}  // namespace assetgen
