#pragma once

#include <functional>
#include <string>

#include "game/battle/items/item_state.h"
#include "game/battle/screen_fit.h"
#include "game/common/stored_values.h"

namespace eng {
class Node;
}  // namespace eng

struct BattleLayers;
struct HudNodes;

// What the items read and write that others hold.
struct ItemStage {
    StoredValues store;                    // the item counts and the crystals that pay for them
    const BattleLayers* layers = nullptr;  // the HUD layer holds the item buttons
    eng::Node* shopLayer = nullptr;        // the shop, beside the waiting pod
    const HudNodes* hud = nullptr;         // the high-score label the shop's crystals sit under
    ScreenFit screen;
};

// What using an item causes elsewhere.
struct ItemHooks {
    std::function<void(const std::string& sound)> sound;
    std::function<void()> refillAmmunition;
    std::function<void()> dropBomb;
};

// The two items carried into the battle, their buttons and counts, and the shop that sells them
// before the battle starts. Operation names follow the battle's own, which forward here.
class BattleItems {
public:
    void setUp(const ItemStage& stage, ItemHooks hooks);

    void initialize_items();
    void initialize_shop();
    // The shop's buttons (kind 1 ammunition refill, 2 bomb) before the battle starts.
    void buyItem(int kind);
    // The item buttons during the battle.
    void useItem(int kind);
    void not_enough2();
    // The first tap: the item buttons work, the shop closes.
    void openItemsForBattle();

    ItemState state;

private:
    void placeShopCrystalIcon();

    ItemStage stage_;
    ItemHooks hooks_;
};
