// The flash where a monster shot reached the pod.
#include "game/battle/hello_world.h"

void HelloWorld::showHitOnPod(eng::Node* shot) { emit("effect_monster_hit_LASER.plist", shot, 0.1f); }
