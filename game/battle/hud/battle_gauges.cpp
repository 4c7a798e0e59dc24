// The boss gauge.
#include <algorithm>

#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

// Scales the boss bar by hit points, capped at the maximum: 30 of 40 gives three quarters of
// `fillScale`.
void HelloWorld::boss_HP_update() {
    const float shown = std::min(bossGauge.hitPoints, bossGauge.maxHitPoints);
    bossGauge.fill->setScaleX(bossGauge.fillScale / bossGauge.maxHitPoints * shown);
}
