// Steps that other passes call and whose owners are still being written; each moves to its own
// file with its behaviour.
#include "game/battle/hello_world.h"

void HelloWorld::special_explode(eng::Node* /*node*/) {}
void HelloWorld::bombSplitAnimation(eng::Node* /*node*/) {}
void HelloWorld::setVisibleWeaponSwitchHUD(bool /*visible*/) {}
void HelloWorld::zoneCompleteInstance(eng::Node* /*boss*/) {}
// The continue offer and the game-over result. Until they are built, the death leads straight to
// the result's first step: the video offer when a video is ready.
void HelloWorld::continueCrystals() { show_endMenu(); }
void HelloWorld::show_endMenu() {
    if (video.ready) show_offerWall(true);
}
