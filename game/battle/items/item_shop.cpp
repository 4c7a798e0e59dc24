// Buying items with stored crystals before the battle starts.
#include <climits>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/items/battle_items.h"
#include "game/progress/progress_keys.h"

// Exchanges stored crystals for items: buyItem reads the balance from the store on each tap,
// checks price and slot, writes both new amounts and then refreshes the labels and the item
// button. A refused purchase goes to not_enough2, which sounds an error and flashes the crystal
// display red.
void BattleItems::buyItem(int kind) {
    if (!state.active) return;
    int crystals = stage_.store.readInt(keys::kCrystals);
    const ItemKindInfo* info = itemKindInfo(kind);
    ItemSlot* slot = state.slot(kind);
    if (info && slot) {
        // A count at the top of its range cannot take one more: refuse rather than take the crystals.
        if (crystals >= kItemPrice && slot->count < INT_MAX) {
            hooks_.sound("button.wav");
            // With 250 crystals and a count of 2, the purchase leaves 150 and 3; both are written
            // before the one commit below.
            crystals -= kItemPrice;
            ++slot->count;
            stage_.store.writeInt(info->storeKey, slot->count);
            stage_.store.writeInt(keys::kCrystals, crystals);
            slot->countLabel->setString(std::to_string(slot->count));
            slot->button->setVisible(true);
            const float rise = 0.3f * slot->button->getBoundingBox().size.height;
            slot->button->runAction(eng::Sequence::create(
                {eng::MoveBy::create(0.1f, {0, rise}), eng::MoveBy::create(0.1f, {0, -rise})}));
            slot->button->setColor(eng::colors::yellow);
            slot->button->runAction(eng::TintTo::create(0.5f, eng::colors::white));
        } else {
            not_enough2();
        }
    }
    // Refusals and unknown kinds also get here, with the balance unchanged.
    stage_.store.commit();
    state.shopCrystalLabel->setString(std::to_string(crystals));
    placeShopCrystalIcon();
}

void BattleItems::not_enough2() {
    hooks_.sound("error.wav");
    auto flashRed = [](eng::Node& node, eng::Color3B back) {
        // `back` is captured by value because the restoring call-back runs a second later, after
        // this function has returned.
        node.setColor(eng::colors::red);
        node.runAction(
            eng::Sequence::create({eng::DelayTime::create(1.0f),
                                   eng::CallFuncN::create([back](eng::Node* n) { n->setColor(back); })}));
    };
    flashRed(*state.shopCrystalLabel, battle_style::kTextColour);
    flashRed(*state.shopCrystalIcon, eng::colors::white);
}
