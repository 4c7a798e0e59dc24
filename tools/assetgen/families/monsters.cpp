// Monster frames of every zone, their shots and gibs, and the crystal miner.
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/monster_art.h"

namespace assetgen {
namespace {

using catalog::Monster;

// Gibs scale with the monster that throws them.
double gibSize(Monster kind) {
    switch (kind) {
        case Monster::Small:
            return 0.75;
        case Monster::Big:
            return 1.5;
        case Monster::CarrierBoss:
            return 2.0;
        default:
            return 1.0;
    }
}

void addGibs(Pack& pack, const std::string& kind, const ZonePalette& pal, double size, bool ownAtlas,
             const std::string& sharedAtlas) {
    for (int part = 1; part <= 3; ++part) {
        const std::string atlas = ownAtlas ? catalog::meatAtlas(kind, part) : sharedAtlas;
        for (int n = 1; n <= 2; ++n) {
            const std::string name =
                kind + "_meat_" + std::to_string(part) + "_" + std::to_string(n) + ".png";
            // Every other eyeball frame is stored rotated, which exercises the rotated path of the reader.
            pack.frame(atlas, name,
                       drawGib(pal, part, n - 1, size, Rng::hash(kind) + static_cast<unsigned>(part)),
                       part == 3 && n == 2);
        }
    }
}

}  // namespace

void makeMonsters(Pack& pack) {
    for (int zone = 1; zone <= catalog::kZones; ++zone) {
        const ZonePalette& pal = zonePalette(zone);
        const std::string atlas = catalog::monsterAtlas(zone);
        for (const auto& m : catalog::monsters()) {
            const std::string kind = catalog::kindName(zone, m.kind);
            for (int n = 1; n <= 2; ++n) {
                pack.frame(atlas, kind + "_idle_" + std::to_string(n) + ".png",
                           drawMonster(zone, m.kind, {n - 1, 0}));
            }
            if (m.fires) {
                for (int n = 1; n <= 3; ++n) {
                    pack.frame(atlas, kind + "_firing_" + std::to_string(n) + ".png",
                               drawMonster(zone, m.kind, {0, n}));
                }
                // Ranged shots are drawn at twice the screen scale, small-boss shots at the screen scale.
                const int size = m.kind == Monster::Ranged ? 16 : 22;
                pack.image(kind + "_projectile.png", drawMonsterShot(pal.accent, size));
            }
            addGibs(pack, kind, pal, gibSize(m.kind), true, {});
        }
    }
    for (int n = 1; n <= 2; ++n) {
        pack.frame(catalog::kCrystalMinerAtlas,
                   std::string(catalog::kCrystalMiner) + "_" + std::to_string(n) + ".png",
                   drawCrystalMiner(n - 1));
    }
    addGibs(pack, catalog::kCrystalMiner, minerPalette(), 1.0, false, catalog::kCrystalMinerAtlas);
}

}  // namespace assetgen
