// The item table: store keys and pictures of the two items.
#include <array>

#include "game/battle/items/item_state.h"
#include "game/progress/progress_keys.h"

const ItemKindInfo* itemKindInfo(int kind) {
    static const std::array<ItemKindInfo, 2> kKinds = {{
        {keys::kItemAmmo, "buy_ammo.png", "buy_ammo_1.png", "ammo_item.png", "ammo_item_1.png"},
        {keys::kItemBomb, "buy_bomb.png", "buy_bomb_1.png", "bomb_test.png", "bomb_test_1.png"},
    }};
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind - 1)];
}
