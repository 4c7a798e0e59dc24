// The ways out of a finished battle: the hangar to play again, or the zone map.
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "game/battle/hello_world.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_keys.h"

void HelloWorld::playerUpgrades() {
    storeBool(keys::kPlayAgain, true);
    commitStore();
    goToUpgradeScene();
}

// Nothing returns to the screens beneath a finished battle (the map or hangar that opened it), so
// leaving releases them too: the stack does not grow with every run.
void HelloWorld::goToUpgradeScene() {
    if (eng::ScenePtr hangar = createScreen("hangar")) {
        eng::Director::current()->replaceAllScenes(hangar);
        return;
    }
    eng::logf("goToUpgradeScene: the hangar could not be set up; going to the map");
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}

void HelloWorld::goToMap() {
    storeBool(keys::kPlayAgain, false);
    commitStore();
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}
