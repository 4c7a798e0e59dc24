// The crystal rain after a crystal miner's death or a zone's completion: one crystal a frame
// around where the monster died, twenty in all.
#include "engine/core/nodes/sprite.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/monsters/monster_kind.h"

namespace {
constexpr int kRainCrystals = 20;
constexpr double kCoinSoundEveryMs = 250.0;

bool anyCarrierAlive(const MonsterKind& carriers) {
    for (const auto& carrier : carriers.monsters) {
        const int tag = carrier->getTag();
        if (tag >= 0 && static_cast<std::size_t>(tag) < carriers.hitPoints.size() &&
            carriers.hitPoints[static_cast<std::size_t>(tag)] > 0 && carrier->isVisible())
            return true;
    }
    return false;
}
}  // namespace

void BattleDrops::runCrystalRain(double now) {
    if (!rain.active) return;
    if (now > rain.nextSoundMs) {
        rain.nextSoundMs = now + kCoinSoundEveryMs;
        hooks_.sound("coin.wav");
    }
    dropCrystal(rain.position, rain.spread);
    if (rain.count < kRainCrystals) return;
    rain.active = false;
    rain.count = 0;
    // The rain closes the boss fight it followed. A miner's rain during a fight whose carrier still
    // lives leaves the fight on: cleared, the wave pass would launch a second carrier beside it.
    if (!anyCarrierAlive(*stage_.carriers)) stage_.progress->bossFightActive = false;
}

void BattleDrops::startCrystalRain(eng::Node* at) {
    // A rain already falling starts over here, at this monster.
    rain.active = true;
    rain.count = 0;
    rain.position = at->getPosition();
    rain.spread = 0.5f * at->getBoundingBox().size.width;
}
