// The item buttons at the bottom of the screen and the battle shop beside the waiting pod.
#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_style.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/items/battle_items.h"
#include "game/progress/progress_keys.h"

namespace {

// Builds two menus on separate layers: the item buttons with their counts on the HUD layer, and
// the buy buttons with the crystal balance on the shop layer. A tap carries its kind number to
// useItem or buyItem, and those change the counts that were loaded here from the store into
// `state`. setUp has to come first, since the stage supplies the store, layers and screen. Both
// initialize calls must precede openItemsForBattle, which dereferences nodes made by each of them,
// enables the item buttons and hides the shop.
constexpr float kCountFontSize = 10.0f;
// Points (times the screen scale) between a count and the bottom edge of the screen.
constexpr float kCountEdgeMargin = 4.0f;
constexpr float kShopFontSize = 20.0f;
constexpr float kBobSeconds = 1.0f;
constexpr float kBobFraction = 0.05f;

eng::Size boxSize(const eng::Node& node) { return node.getBoundingBox().size; }

// Up by a share of the button's height over a second, back down over the next, for ever.
void bob(eng::Node& button) {
    // A box 80 points high gives a rise of 4. The two moves are equal and opposite, so each cycle
    // ends where it began and the button does not drift.
    const float rise = kBobFraction * boxSize(button).height;
    button.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobSeconds, {0, rise}), eng::MoveBy::create(kBobSeconds, {0, -rise})})));
}

}  // namespace

void BattleItems::initialize_items() {
    // buyItem and useItem return at once until this is set.
    state.active = true;
    // A negative stored count becomes 0 in memory, so -3 loads as 0; the store itself is not
    // rewritten here.
    state.ammo.count = std::max(0, stage_.store.readInt(keys::kItemAmmo));
    state.bomb.count = std::max(0, stage_.store.readInt(keys::kItemBomb));

    state.itemMenu = eng::Menu::create();
    state.itemMenu->setPosition(0, 0);
    for (int kind : {static_cast<int>(ItemKind::Ammo), static_cast<int>(ItemKind::Bomb)}) {
        // Both lookups return null for an unknown kind; the unchecked dereferences hold because
        // the loop passes just 1 and 2.
        const ItemKindInfo& info = *itemKindInfo(kind);
        ItemSlot& slot = *state.slot(kind);
        // The call-back keeps a bare `this`, so this object must stay at the same address for as
        // long as the button can be tapped.
        slot.button = eng::MenuItemSprite::createWithImages(info.buttonImage, info.buttonPressedImage,
                                                            [this, kind](eng::Node*) { useItem(kind); });
        slot.button->setScale(stage_.screen.scale.x);
        // Usable only once the battle runs; an empty item is not shown at all.
        slot.button->setEnabled(false);
        slot.button->setVisible(slot.count > 0);
        state.itemMenu->addItem(slot.button);
    }
    stage_.layers->hud->addChild(state.itemMenu, 2);

    const float W = stage_.screen.window.width;
    // With W = 400 and an ammo button 60 wide, ammo lands at x = 170 and bomb at 170 + 66 = 236.
    const eng::Size ammoBox = boxSize(*state.ammo.button);
    state.ammo.button->setPosition(0.5f * W - 0.5f * ammoBox.width, 0.5f * ammoBox.height);
    state.bomb.button->setPosition(state.ammo.button->getPositionX() + 1.1f * ammoBox.width,
                                   state.ammo.button->getPositionY());

    for (ItemSlot* slot : {&state.ammo, &state.bomb}) {
        slot->countLabel =
            eng::Label::createWithTTF(std::to_string(slot->count), battle_style::kSmallFont, kCountFontSize);
        slot->countLabel->setScale(stage_.screen.scale.x);
        stage_.layers->hud->addChild(slot->countLabel, 2);
        // Measured after the text and scale are set, because the placement below depends on the
        // final size. For a button at x = 170, 60 wide, and a label 10 wide, x is 170 + 30 - 5 =
        // 195. Later count changes replace the text without repeating this calculation.
        const eng::Size label = boxSize(*slot->countLabel);
        slot->countLabel->setPosition(
            slot->button->getPositionX() + 0.5f * boxSize(*slot->button).width - 0.5f * label.width,
            0.5f * label.height + kCountEdgeMargin * stage_.screen.scale.x);
    }
}

void BattleItems::initialize_shop() {
    const float H = stage_.screen.window.height;
    auto buyButton = [this](int kind) {
        const ItemKindInfo& info = *itemKindInfo(kind);
        auto button = eng::MenuItemSprite::createWithImages(info.shopImage, info.shopPressedImage,
                                                            [this, kind](eng::Node*) { buyItem(kind); });
        button->setScale(stage_.screen.scale.x);
        button->setTag(1);
        return button;
    };
    state.buyAmmoButton = buyButton(static_cast<int>(ItemKind::Ammo));
    state.buyBombButton = buyButton(static_cast<int>(ItemKind::Bomb));
    // If both buttons are 60 wide, ammo sits at x = 39 and bomb at 39 + 60 + 6 = 105.
    const float ammoWidth = boxSize(*state.buyAmmoButton).width;
    state.buyAmmoButton->setPosition(0.65f * ammoWidth, 0.5f * H);
    state.buyBombButton->setPosition(
        state.buyAmmoButton->getPositionX() + ammoWidth + 0.1f * boxSize(*state.buyBombButton).width,
        0.5f * H);
    state.shopMenu = eng::Menu::create();
    state.shopMenu->setPosition(0, 0);
    state.shopMenu->addItem(state.buyAmmoButton, 0, 1);
    state.shopMenu->addItem(state.buyBombButton, 0, 1);
    stage_.shopLayer->addChild(state.shopMenu, 1);
    bob(*state.buyAmmoButton);
    bob(*state.buyBombButton);

    state.shopCrystalIcon = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    state.shopCrystalIcon->setScale(0.7f * stage_.screen.scale.x);
    state.shopCrystalIcon->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromPrefix("asset_crystal", 2, 0.15f))));
    state.shopCrystalIcon->setAnchorPoint({0, 1});
    placeShopCrystalIcon();
    stage_.shopLayer->addChild(state.shopCrystalIcon, 1);

    state.shopCrystalLabel = eng::Label::createWithTTF(std::to_string(stage_.store.readInt(keys::kCrystals)),
                                                       battle_style::kFont, kShopFontSize);
    state.shopCrystalLabel->setScale(stage_.screen.scale.x, stage_.screen.scale.y);
    state.shopCrystalLabel->setTextColor(battle_style::kTextColour);
    state.shopCrystalLabel->setAnchorPoint({0, 1});
    // The icon stands at x = 0, so its width is where the balance text begins.
    state.shopCrystalLabel->setPosition(boxSize(*state.shopCrystalIcon).width,
                                        state.shopCrystalIcon->getPositionY());
    stage_.shopLayer->addChild(state.shopCrystalLabel, 1);
}

// Needs the icon and the HUD's high-score label to exist already. The position is worked out
// afresh on each call, so the call in buyItem picks up a label that has since moved or changed
// height.
void BattleItems::placeShopCrystalIcon() {
    // Just under the high-score label that the waiting battle shows.
    state.shopCrystalIcon->setPosition(
        0, stage_.hud->highScoreLabel->getPositionY() - boxSize(*stage_.hud->highScoreLabel).height);
}

void BattleItems::openItemsForBattle() {
    // An item with a count of 0 is enabled too, but stays hidden, and useItem refuses a count
    // below 1.
    state.ammo.button->setEnabled(true);
    state.bomb.button->setEnabled(true);
    // The shop is for the wait before the first tap only.
    state.buyAmmoButton->setVisible(false);
    state.buyBombButton->setVisible(false);
    state.buyAmmoButton->setEnabled(false);
    state.shopCrystalLabel->setVisible(false);
    state.shopCrystalIcon->setVisible(false);
}
