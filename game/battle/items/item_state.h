#pragma once

#include <memory>
#include <string_view>

namespace eng {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng

// The two consumable items, by the kind number their buttons pass.
enum class ItemKind { Ammo = 1, Bomb = 2 };

struct ItemKindInfo {
    std::string_view storeKey;
    const char* shopImage;
    const char* shopPressedImage;
    const char* buttonImage;
    const char* buttonPressedImage;
};

inline constexpr int kItemPrice = 100;

// The item's store key and pictures; null for a kind number that names no item.
const ItemKindInfo* itemKindInfo(int kind);

// One item's count and its button and count label during the battle.
struct ItemSlot {
    int count = 0;
    std::shared_ptr<eng::MenuItemSprite> button;
    std::shared_ptr<eng::Label> countLabel;
};

// The items carried into the battle and the shop that sells them before it starts. Both exist
// only once the first tutorial was seen.
struct ItemState {
    bool active = false;  // buying and using do nothing until the item buttons exist
    ItemSlot ammo;
    ItemSlot bomb;
    std::shared_ptr<eng::Menu> itemMenu;

    std::shared_ptr<eng::Menu> shopMenu;
    std::shared_ptr<eng::MenuItemSprite> buyAmmoButton;
    std::shared_ptr<eng::MenuItemSprite> buyBombButton;
    std::shared_ptr<eng::Sprite> shopCrystalIcon;
    std::shared_ptr<eng::Label> shopCrystalLabel;

    ItemSlot* slot(int kind) {
        if (kind == static_cast<int>(ItemKind::Ammo)) return &ammo;
        if (kind == static_cast<int>(ItemKind::Bomb)) return &bomb;
        return nullptr;
    }
};
