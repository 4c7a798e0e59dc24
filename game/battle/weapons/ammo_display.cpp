// The ammunition icons follow their labels, whose widths change with the counts.
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/battle/hello_world.h"

void HelloWorld::placeAmmoIcons() {
    const float W = arena.windowSize.width;
    const eng::Size mainLabel = hud.mainAmmoLabel->getBoundingBox().size;
    hud.mainWeaponIcon->setPosition(W - 1.02f * mainLabel.width, 0.5f * mainLabel.height);
    const float secondaryLabelWidth = hud.secondaryAmmoLabel->getBoundingBox().size.width;
    hud.secondaryWeaponIcon->setPosition(
        W - secondaryLabelWidth - 0.5f * hud.secondaryWeaponIcon->getBoundingBox().size.width, 0);
}
