// The item buttons at the bottom of the screen and the battle shop beside the waiting pod.
#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/progress/progress_keys.h"

namespace {

constexpr float kCountFontSize = 10.0f;
// Points (times the screen scale) between a count and the bottom edge of the screen.
constexpr float kCountEdgeMargin = 4.0f;
constexpr float kShopFontSize = 20.0f;
constexpr float kBobSeconds = 1.0f;
constexpr float kBobFraction = 0.05f;

eng::Size boxSize(const eng::Node& node) { return node.getBoundingBox().size; }

// Up by a share of the button's height over a second, back down over the next, for ever.
void bob(eng::Node& button) {
    const float rise = kBobFraction * boxSize(button).height;
    button.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobSeconds, {0, rise}), eng::MoveBy::create(kBobSeconds, {0, -rise})})));
}

}  // namespace

void HelloWorld::initialize_items() {
    items.active = true;
    items.ammo.count = std::max(0, storedInt(keys::kItemAmmo));
    items.bomb.count = std::max(0, storedInt(keys::kItemBomb));

    items.itemMenu = eng::Menu::create();
    items.itemMenu->setPosition(0, 0);
    for (int kind : {static_cast<int>(ItemKind::Ammo), static_cast<int>(ItemKind::Bomb)}) {
        const ItemKindInfo& info = *itemKindInfo(kind);
        ItemSlot& slot = *items.slot(kind);
        slot.button = eng::MenuItemSprite::createWithImages(info.buttonImage, info.buttonPressedImage,
                                                            [this, kind](eng::Node*) { useItem(kind); });
        slot.button->setScale(scaleX_);
        // Usable only once the battle runs; an empty item is not shown at all.
        slot.button->setEnabled(false);
        slot.button->setVisible(slot.count > 0);
        items.itemMenu->addItem(slot.button);
    }
    layers.hud->addChild(items.itemMenu, 2);

    const float W = arena.windowSize.width;
    const eng::Size ammoBox = boxSize(*items.ammo.button);
    items.ammo.button->setPosition(0.5f * W - 0.5f * ammoBox.width, 0.5f * ammoBox.height);
    items.bomb.button->setPosition(items.ammo.button->getPositionX() + 1.1f * ammoBox.width,
                                   items.ammo.button->getPositionY());

    for (ItemSlot* slot : {&items.ammo, &items.bomb}) {
        slot->countLabel =
            eng::Label::createWithTTF(std::to_string(slot->count), battle_style::kSmallFont, kCountFontSize);
        slot->countLabel->setScale(scaleX_);
        layers.hud->addChild(slot->countLabel, 2);
        const eng::Size label = boxSize(*slot->countLabel);
        slot->countLabel->setPosition(
            slot->button->getPositionX() + 0.5f * boxSize(*slot->button).width - 0.5f * label.width,
            0.5f * label.height + kCountEdgeMargin * scaleX_);
    }
}

void HelloWorld::initialize_shop() {
    const float H = arena.windowSize.height;
    auto buyButton = [this](int kind) {
        const ItemKindInfo& info = *itemKindInfo(kind);
        auto button = eng::MenuItemSprite::createWithImages(info.shopImage, info.shopPressedImage,
                                                            [this, kind](eng::Node*) { buyItem(kind); });
        button->setScale(scaleX_);
        button->setTag(1);
        return button;
    };
    items.buyAmmoButton = buyButton(static_cast<int>(ItemKind::Ammo));
    items.buyBombButton = buyButton(static_cast<int>(ItemKind::Bomb));
    const float ammoWidth = boxSize(*items.buyAmmoButton).width;
    items.buyAmmoButton->setPosition(0.65f * ammoWidth, 0.5f * H);
    items.buyBombButton->setPosition(
        items.buyAmmoButton->getPositionX() + ammoWidth + 0.1f * boxSize(*items.buyBombButton).width,
        0.5f * H);
    items.shopMenu = eng::Menu::create();
    items.shopMenu->setPosition(0, 0);
    items.shopMenu->addItem(items.buyAmmoButton, 0, 1);
    items.shopMenu->addItem(items.buyBombButton, 0, 1);
    addChild(items.shopMenu, 1);
    bob(*items.buyAmmoButton);
    bob(*items.buyBombButton);

    items.shopCrystalIcon = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    items.shopCrystalIcon->setScale(0.7f * scaleX_);
    items.shopCrystalIcon->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromPrefix("asset_crystal", 2, 0.15f))));
    items.shopCrystalIcon->setAnchorPoint({0, 1});
    placeShopCrystalIcon();
    addChild(items.shopCrystalIcon, 1);

    items.shopCrystalLabel = eng::Label::createWithTTF(std::to_string(storedInt(keys::kCrystals)),
                                                       battle_style::kFont, kShopFontSize);
    items.shopCrystalLabel->setScale(scaleX_, scaleY_);
    items.shopCrystalLabel->setTextColor(battle_style::kTextColour);
    items.shopCrystalLabel->setAnchorPoint({0, 1});
    items.shopCrystalLabel->setPosition(boxSize(*items.shopCrystalIcon).width,
                                        items.shopCrystalIcon->getPositionY());
    addChild(items.shopCrystalLabel, 1);
}

void HelloWorld::placeShopCrystalIcon() {
    // Just under the high-score label that the waiting battle shows.
    items.shopCrystalIcon->setPosition(
        0, hud.highScoreLabel->getPositionY() - boxSize(*hud.highScoreLabel).height);
}

void HelloWorld::openItemsForBattle() {
    items.ammo.button->setEnabled(true);
    items.bomb.button->setEnabled(true);
    // The shop is for the wait before the first tap only.
    items.buyAmmoButton->setVisible(false);
    items.buyBombButton->setVisible(false);
    items.buyAmmoButton->setEnabled(false);
    items.shopCrystalLabel->setVisible(false);
    items.shopCrystalIcon->setVisible(false);
}
