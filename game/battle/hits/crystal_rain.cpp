// The crystal rain after a crystal miner's death or a zone's completion: one crystal a frame
// around where the monster died, twenty in all.
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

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

void HelloWorld::runCrystalRain() {
    if (!crystalRain.active) return;
    if (clock.nowMs > crystalRain.nextSoundMs) {
        crystalRain.nextSoundMs = clock.nowMs + kCoinSoundEveryMs;
        playEffect("coin.wav");
    }
    dropCrystal(crystalRain.position, crystalRain.spread);
    if (crystalRain.count < kRainCrystals) return;
    crystalRain.active = false;
    crystalRain.count = 0;
    // The rain closes the boss fight it followed. A miner's rain during a fight whose carrier still
    // lives leaves the fight on: cleared, the wave pass would launch a second carrier beside it.
    if (!anyCarrierAlive(carrierBosses)) progress.bossFightActive = false;
}

void HelloWorld::startCrystalRain(eng::Node* at) {
    // A rain already falling starts over here, at this monster.
    crystalRain.active = true;
    crystalRain.count = 0;
    crystalRain.position = at->getPosition();
    crystalRain.spread = 0.5f * at->getBoundingBox().size.width;
}
