// Steps that other passes call and whose owners are still being written; each moves to its own
// file with its behaviour.
#include "game/battle/hello_world.h"

void HelloWorld::special_explode(eng::Node* /*node*/) {}
void HelloWorld::bombSplitAnimation(eng::Node* /*node*/) {}
