// Using an item during the battle: the ammunition refill and the bomb.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "game/battle/items/battle_items.h"

// Connects the items to the battle and spends them: setUp has to run before useItem, which lowers
// the count, stores it and then fires the matching hook.
void BattleItems::setUp(const ItemStage& stage, ItemHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattleItems::useItem(int kind) {
    if (!state.active) return;
    const ItemKindInfo* info = itemKindInfo(kind);
    ItemSlot* slot = state.slot(kind);
    // A tap without stock ends here, before the count, the store or a hook is touched.
    if (!info || !slot || slot->count < 1) return;
    --slot->count;
    stage_.store.writeInt(info->storeKey, slot->count);
    slot->countLabel->setString(std::to_string(slot->count));
    if (slot->count == 0) {
        slot->button->setVisible(false);
        slot->button->setEnabled(false);
    }
    if (kind == static_cast<int>(ItemKind::Ammo))
        hooks_.refillAmmunition();
    else
        hooks_.dropBomb();
    stage_.store.commit();
}
