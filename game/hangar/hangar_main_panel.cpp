// The main panel: title, balance, the item in view with its arrows, UPGRADE, EQUIP and the two
// corner buttons.

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/galaxy_backdrop.h"
#include "game/common/hangar_prices.h"
#include "game/hangar/hangar_catalog.h"
#include "game/hangar/hangar_style.h"
#include "game/hangar/upgrade_menu_scene2.h"

using hangar_style::heightOf;
using hangar_style::label;
using hangar_style::widthOf;

namespace {
constexpr float kTitleSize = 30.0f;
constexpr float kBalanceSize = 20.0f;
constexpr float kSpentSize = 15.0f;
constexpr float kSmallSize = 10.0f;
constexpr float kEquipSize = 20.0f;
constexpr float kCrystalFrameSeconds = 0.15f;
// Captions, price icons and prices lie on their buttons and draw above them.
constexpr int kOnButton = 1;
}  // namespace

// Builds the screen once values_ and exit_ are filled in, since the labels print the balance,
// spent total and rank, and the corner button depends on how the hangar was reached. Labels come
// before buttons, which are placed from them. The enhancement panel comes last: it needs
// weaponPanel and may replace the item's name and picture with those of an owned form.
void UpgradeMenuScene2::playerUpgrades_() {
    playEffect("button.wav");
    addChild(galaxyBackdrop(window_), 0);

    // The first of the three stays empty.
    addChild(eng::Layer::create());
    main_.mainLayer = eng::Layer::create();
    addChild(main_.mainLayer);
    main_.weaponPanel = eng::Layer::create();
    addChild(main_.weaponPanel);

    // The price must be known before buildMainLabels prints it. The hangar opens on the machine
    // gun, weapon id 1, so its rank sets the price.
    values_.price = hangar_prices::rankPrice(1, values_.mgRank);
    buildMainLabels();
    buildMainButtons();
    initialize_enhancer_();
}

// Each node is placed from ones built earlier: the balance from the title, the crystal from the
// balance, the picture from the name, and so on down to the price. Moving a block above the one it
// measures would dereference a null pointer.
void UpgradeMenuScene2::buildMainLabels() {
    eng::Layer& layer = *main_.mainLayer;
    main_.title = label("UPGRADES", kTitleSize, sx_, sy_, kMenuTextColor);
    // A centre 1.5 heights below the top edge leaves one full title height free above the text: a
    // title 40 high in a window 320 high is centred at 260 and ends at 280.
    main_.title->setPosition(0.3f * window_.width, window_.height - 1.5f * heightOf(*main_.title));
    layer.addChild(main_.title);
    const float titleX = main_.title->getPositionX();

    main_.balance = label(std::to_string(values_.balance), kBalanceSize, sx_, sy_, kMenuTextColor);
    // Half of each height is taken off, so the balance's top edge meets the title's bottom edge.
    main_.balance->setPosition(
        titleX, main_.title->getPositionY() - heightOf(*main_.title) / 2 - heightOf(*main_.balance) / 2);
    layer.addChild(main_.balance);

    main_.spent = label("SPENT " + std::to_string(values_.spent), kSpentSize, sx_, sy_, kMenuTextColor);
    // Anchored by its top left corner, the text stays in the window's corner and grows to the
    // right as the total gains digits.
    main_.spent->setAnchorPoint({0, 1});
    main_.spent->setPosition(0, window_.height);
    layer.addChild(main_.spent);

    main_.crystal = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    main_.crystal->setScale(sx_, sy_);
    // The crystal's right edge touches the balance's left edge, so its place depends on the
    // number's width: with the balance centred at 150 and 60 wide, a crystal 20 wide is centred at
    // 110.
    main_.crystal->setPosition(
        main_.balance->getPositionX() - widthOf(*main_.balance) / 2 - widthOf(*main_.crystal) / 2,
        main_.balance->getPositionY());
    // The frame animation carries no flash tag, so it goes on while the crystal flashes red.
    main_.crystal->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::fromFrameNames(
        {"asset_crystal_1.png", "asset_crystal_2.png"}, kCrystalFrameSeconds))));
    layer.addChild(main_.crystal);

    main_.name = label(std::string(hangar_catalog::weaponItem(0).name), kSmallSize, sx_, sy_, kMenuTextColor);
    main_.name->setPosition(titleX, 0.6f * window_.height);
    layer.addChild(main_.name);

    main_.itemPicture = eng::Sprite::create(std::string(hangar_catalog::weaponItem(0).picture));
    main_.itemPicture->setScale(2 * sx_);
    main_.itemPicture->setColor(kMenuTextColor);
    // Taking off the whole name height, not half of it, leaves half a name height between the name
    // and the picture.
    main_.itemPicture->setPosition(
        titleX, main_.name->getPositionY() - heightOf(*main_.name) - heightOf(*main_.itemPicture) / 2);
    // Measured after scaling, so the bob keeps its proportion to the picture as drawn. The two
    // moves are equal and opposite, which keeps the picture from drifting over many repeats.
    const float rise = kBobFraction * heightOf(*main_.itemPicture);
    main_.itemPicture->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobSeconds, {0, rise}), eng::MoveBy::create(kBobSeconds, {0, -rise})})));
    layer.addChild(main_.itemPicture);

    main_.level = label("LVL: " + std::to_string(values_.mgRank), kSmallSize, sx_, sy_, kMenuTextColor);
    main_.level->setPosition(
        main_.itemPicture->getPositionX(),
        main_.itemPicture->getPositionY() - heightOf(*main_.itemPicture) / 2 - heightOf(*main_.level) / 2);
    layer.addChild(main_.level);

    main_.upgradeCaption = label("UPGRADE", kSmallSize, sx_, sy_, kMenuTextColor);
    // Shifted left by half its width, the caption ends at the picture's centre line and the price
    // icon begins there. With the picture at 150, a caption 40 wide is centred at 130 and an icon
    // 10 wide at 155.
    main_.upgradeCaption->setPosition(
        main_.itemPicture->getPositionX() - widthOf(*main_.upgradeCaption) / 2,
        main_.level->getPositionY() - heightOf(*main_.level) - 3 * heightOf(*main_.upgradeCaption));
    layer.addChild(main_.upgradeCaption, kOnButton);

    main_.priceIcon = eng::Sprite::create("crystal_icon.png");
    main_.priceIcon->setScale(0.5f * sx_);
    main_.priceIcon->setPosition(main_.upgradeCaption->getPositionX() + widthOf(*main_.upgradeCaption) / 2 +
                                     widthOf(*main_.priceIcon) / 2,
                                 main_.upgradeCaption->getPositionY());
    layer.addChild(main_.priceIcon, kOnButton);

    main_.price = label(std::to_string(values_.price), kSmallSize, sx_, sy_, kMenuTextColor);
    placePriceLabel();
    layer.addChild(main_.price, kOnButton);
}

// Relies on buildMainLabels having placed the picture and the UPGRADE caption. The picture's
// position and width are read once, and both arrows and both buttons are lined up from them.
void UpgradeMenuScene2::buildMainButtons() {
    eng::Layer& layer = *main_.mainLayer;
    const eng::Vec2 picture = main_.itemPicture->getPosition();
    const float pictureWidth = widthOf(*main_.itemPicture);

    main_.upgradeButton = eng::MenuItemSprite::createWithImages("upgradePanel.png", "upgradePanel.png",
                                                                [this](eng::Node*) { upgradeWeapon_(); });
    main_.upgradeButton->setScale(0.6f * sx_, 0.9f * sx_);
    // Centred on the picture rather than on the caption, because caption, icon and price together
    // spread to both sides of that line.
    main_.upgradeButton->setPosition(picture.x, main_.upgradeCaption->getPositionY());

    main_.equipButton = eng::MenuItemSprite::createWithImages("upgradePanel.png", "upgradePanel.png",
                                                              [this](eng::Node*) { equipThisWeapon(); });
    main_.equipButton->setScale(0.6f * sx_, 0.9f * sx_);
    // Centres 1.1 heights apart leave a tenth of a button height between UPGRADE and EQUIP.
    main_.equipButton->setPosition(
        picture.x, main_.upgradeButton->getPositionY() - 1.1f * heightOf(*main_.upgradeButton));

    main_.equipCaption = label("EQUIP", kEquipSize, sx_, sy_, kMenuTextColor);
    main_.equipCaption->setPosition(main_.equipButton->getPosition());
    colourEquipCaption();
    layer.addChild(main_.equipCaption, kOnButton);

    main_.leftArrow = eng::MenuItemSprite::createWithImages(
        "arrow_left.png", "arrow_left.png", [this](eng::Node* sender) { switchItem_(sender); });
    // Both arrows call switchItem_ with themselves as sender, so the tag is what tells left from
    // right.
    main_.leftArrow->setTag(kLeftArrowTag);
    main_.leftArrow->setScale(2 * sx_, sx_);
    // The distance is a whole picture width plus a whole arrow width, which leaves room between
    // them: for a picture 80 wide and an arrow 20 wide the centres are 100 apart and the gap is
    // 50.
    main_.leftArrow->setPosition(picture.x - pictureWidth - widthOf(*main_.leftArrow), picture.y);

    main_.rightArrow = eng::MenuItemSprite::createWithImages(
        "arrow_right.png", "arrow_right.png", [this](eng::Node* sender) { switchItem_(sender); });
    main_.rightArrow->setTag(kRightArrowTag);
    main_.rightArrow->setScale(2 * sx_, sx_);
    main_.rightArrow->setPosition(picture.x + pictureWidth + widthOf(*main_.rightArrow), picture.y);

    buildPlayButton();

    main_.resetButton = eng::MenuItemSprite::createWithImages("resetStatsPanel.png", "resetStatsPanel_1.png",
                                                              [this](eng::Node*) { resetStats_(); });
    main_.resetButton->setScale(0.5f * sx_);
    // The top right corner is the anchor, so the button lies against the window's corner at
    // whatever scale.
    main_.resetButton->setAnchorPoint({1, 1});
    main_.resetButton->setPosition(window_.width, window_.height);

    main_.menu = eng::Menu::create();
    // With the menu at the origin, the positions given to its items are the same as those of the
    // labels in this layer, which keeps captions on their buttons.
    main_.menu->setPosition(0, 0);
    // The menu is filled only after all six items exist; buildPlayButton must have run by then.
    for (const auto& item : {main_.playButton, main_.leftArrow, main_.rightArrow, main_.upgradeButton,
                             main_.equipButton, main_.resetButton})
        main_.menu->addItem(item);
    layer.addChild(main_.menu);
}

// exit_.playAgain decides both the picture and the action of the corner button, and it is read
// only here while building. Changing it later does not alter a button already made.
void UpgradeMenuScene2::buildPlayButton() {
    if (exit_.playAgain) {
        main_.playButton = eng::MenuItemSprite::createWithImages(
            "playPanel.png", "playPanel_1.png", [this](eng::Node* sender) { playAgain_(sender); });
    } else {
        // Reached from the zone map: the same corner leads back to it.
        main_.playButton =
            eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("goToMapPanel.png"),
                                        eng::Sprite::createWithSpriteFrameName("goToMapPanel_1.png"), nullptr,
                                        [this](eng::Node*) { goToMap_(); });
    }
    // Both kinds of button share this placement, anchored by the bottom right corner.
    main_.playButton->setScale(0.8f * sx_);
    main_.playButton->setAnchorPoint({1, 0});
    main_.playButton->setPosition(window_.width, 0);
}

// Kept apart from the building code because the centre depends on the width of the number. The
// text's left edge meets the icon's right edge: with the icon at 155 and 10 wide, a price 24 wide
// is centred at 155 + 5 + 12 = 172. Call it after the string is set.
void UpgradeMenuScene2::placePriceLabel() {
    main_.price->setPosition(
        main_.priceIcon->getPositionX() + widthOf(*main_.priceIcon) / 2 + widthOf(*main_.price) / 2,
        main_.priceIcon->getPositionY());
}
