// Using an item during the battle: the ammunition refill and the bomb.
#include <climits>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/weapon_state.h"

namespace {

constexpr float kBombFlightSeconds = 0.5f;
constexpr float kBombTurnSeconds = 4.0f;

// Counts may grow past a slot's capacity, but never past what an int holds.
int addClamped(int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; }

}  // namespace

void HelloWorld::useItem(int kind) {
    if (!items.active) return;
    const ItemKindInfo* info = itemKindInfo(kind);
    ItemSlot* slot = items.slot(kind);
    if (!info || !slot || slot->count < 1) return;
    --slot->count;
    storeInt(info->storeKey, slot->count);
    slot->countLabel->setString(std::to_string(slot->count));
    if (slot->count == 0) {
        slot->button->setVisible(false);
        slot->button->setEnabled(false);
    }
    if (kind == static_cast<int>(ItemKind::Ammo))
        refillAmmunition();
    else
        dropBomb();
    commitStore();
}

void HelloWorld::refillAmmunition() {
    // Every filled slot gains its full capacity, whichever weapon is in use.
    weapons.slot1Ammo = addClamped(weapons.slot1Ammo, weapons.slot1.capacity);
    weapons.totalAmmo = addClamped(weapons.totalAmmo, weapons.slot1.capacity);
    if (weapons.slot2Filled()) {
        weapons.slot2Ammo = addClamped(weapons.slot2Ammo, weapons.slot2.capacity);
        weapons.totalAmmo = addClamped(weapons.totalAmmo, weapons.slot2.capacity);
    }
    const bool slot1InUse = weapons.weaponInUse == weapons.equip1 || !weapons.slot2Filled();
    const int inUse = slot1InUse ? weapons.slot1Ammo : weapons.slot2Ammo;
    const int other = slot1InUse ? weapons.slot2Ammo : weapons.slot1Ammo;
    hud.mainAmmoLabel->setString("Ammo: " + std::to_string(inUse));
    hud.secondaryAmmoLabel->setString("Ammo: " + std::to_string(other));
    placeAmmoIcons();
    stopLowAmmoWarning();
    playEffect("powerup.wav");
}

void HelloWorld::stopLowAmmoWarning() {
    hud.lowAmmoSign->stopAllActions();
    hud.lowAmmoSign->setVisible(false);
    weapons.lowAmmoWarned = false;
    hud.mainAmmoLabel->stopAllActions();
    hud.mainAmmoLabel->setColor(battle_style::kTextColour);
    // The warning flashes the icon as well; left running, it would flash red for the rest of the
    // battle, and a second warning would stack another flash on it.
    hud.mainWeaponIcon->stopAllActions();
    hud.mainWeaponIcon->setColor(eng::colors::white);
}

void HelloWorld::dropBomb() {
    const eng::Vec2 from = pod.pod->getPosition();
    const float podHeight = pod.pod->getBoundingBox().size.height;
    // Up from the pod, unless the pod is so high in the arena that the bomb would leave it.
    const bool podNearTop = from.y > 0.8f * arena.background->getBoundingBox().size.height;
    const eng::Vec2 to{from.x, podNearTop ? from.y - podHeight : from.y + podHeight};

    auto bomb = eng::Sprite::createWithSpriteFrameName("bomb_split_1.png");
    bomb->setScale(scaleX_);
    bomb->setPosition(from);
    layers.game->addChild(bomb);
    bomb->runAction(
        eng::Sequence::create({eng::MoveTo::create(kBombFlightSeconds, to),
                               eng::CallFuncN::create([this](eng::Node* n) { bombArrived(n); })}));
    bomb->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBombTurnSeconds, 360.0f)));
}

void HelloWorld::bombArrived(eng::Node* bomb) {
    bomb->stopAllActions();
    bombSplitAnimation(bomb);
    special_explode(bomb);
    bomb->removeFromParent();
}
