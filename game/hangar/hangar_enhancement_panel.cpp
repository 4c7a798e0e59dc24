// The enhancement panel: the two enhanced forms of the weapon in view, what they cost, and
// whether the weapon may take one, has one, or is not ranked high enough yet.

#include <algorithm>
#include <cstdint>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/common/hangar_prices.h"
#include "game/hangar/hangar_catalog.h"
#include "game/hangar/hangar_style.h"
#include "game/hangar/upgrade_menu_scene2.h"

using hangar_style::heightOf;
using hangar_style::label;
using hangar_style::widthOf;

namespace {
constexpr float kHeadingSize = 15.0f;
constexpr float kOptionTextSize = 10.0f;
// Applies when an already owned form is shown by checkEnhancements_; right after a purchase the
// picture is drawn at the full sx_ instead.
constexpr float kOwnedPictureScale = 0.7f;
constexpr int kOnButton = 1;
}  // namespace

// Builds in dependency order: the first option's button is placed from the heading, and the option
// names from their buttons and pictures. The rank check comes after the nodes exist because it
// recolours them, and it may also change the main panel's name and picture, so the main labels
// must already be built. The pod panel is created last.
void UpgradeMenuScene2::initialize_enhancer_() {
    eng::Layer& panel = *main_.weaponPanel;
    enhancement_.heading =
        label(std::string(hangar_catalog::kFirstRequirement), kHeadingSize, sx_, sx_, kMenuTextColor);
    panel.addChild(enhancement_.heading);
    // Places only the heading, since no option has a name yet; buildOption(0) reads this position.
    placeEnhancementTexts();

    enhancement_.menu = eng::Menu::create();
    enhancement_.menu->setPosition(0, 0);
    panel.addChild(enhancement_.menu);
    buildOption(0);
    buildOption(1);
    // The second pass places the two option names, which buildOption creates but leaves unplaced.
    placeEnhancementTexts();

    checkEnhancements_(values_.mgRank);
    initialize_Hangar_();
}

// Index 0 must be built before index 1, because the second button takes its position from the
// first. Texts, pictures and price start as those of the machine gun, whose selector is 0 and
// weapon id 1.
void UpgradeMenuScene2::buildOption(int index) {
    // The press handler takes the variant as it is stored, counted from 1, while the arrays count
    // from 0: index 1 buys variant 2.
    const int option = index + 1;
    const auto& form = hangar_catalog::weaponItem(0).options[static_cast<std::size_t>(index)];
    EnhancementOptionNodes& nodes = enhancement_.options[static_cast<std::size_t>(index)];
    eng::Layer& panel = *main_.weaponPanel;

    nodes.button = eng::MenuItemSprite::createWithImages(
        "upgradePanel.png", "upgradePanel.png", [this, option](eng::Node*) { enhanceItem_(option); });
    nodes.button->setScale(0.7f * sx_, 1.3f * sx_);
    if (index == 0) {
        const eng::Label& heading = *enhancement_.heading;
        // Positions are centres, so taking off half the heading's width and adding half the
        // button's lines up their left edges. With a heading centred at 300 and 100 wide, and a
        // button 160 wide, the button's centre is 300 - 50 + 80 = 330.
        nodes.button->setPosition(
            heading.getPositionX() - widthOf(heading) / 2 + widthOf(*nodes.button) / 2,
            heading.getPositionY() - heightOf(heading) / 2 - 0.7f * heightOf(*nodes.button));
    } else {
        const eng::MenuItemSprite& first = *enhancement_.options[0].button;
        // Centres 1.2 button heights apart leave a gap of a fifth of a height between the two
        // buttons.
        nodes.button->setPosition(first.getPositionX(),
                                  first.getPositionY() - 1.2f * heightOf(*nodes.button));
    }
    enhancement_.menu->addItem(nodes.button);
    const eng::Vec2 button = nodes.button->getPosition();

    nodes.picture = eng::Sprite::createWithSpriteFrameName(std::string(form.listPicture));
    nodes.picture->setScale(0.5f * sx_);
    nodes.picture->setPosition(button.x - widthOf(*nodes.button) / 2 + 0.7f * widthOf(*nodes.picture),
                               button.y);
    panel.addChild(nodes.picture, kOnButton);

    nodes.name = label(std::string(form.listName), kOptionTextSize, sx_, sx_, kMenuTextColor);
    panel.addChild(nodes.name, kOnButton);

    nodes.priceIcon = eng::Sprite::create("crystal_icon.png");
    nodes.priceIcon->setScale(0.5f * sx_);
    nodes.priceIcon->setPosition(button.x - widthOf(*nodes.priceIcon) / 2,
                                 button.y - 0.7f * heightOf(*nodes.priceIcon));
    panel.addChild(nodes.priceIcon, kOnButton);

    nodes.price =
        label(std::to_string(hangar_prices::enhancementPrice(1)), kOptionTextSize, sx_, sx_, kMenuTextColor);
    nodes.price->setPosition(
        nodes.priceIcon->getPositionX() + 0.6f * widthOf(*nodes.priceIcon) + widthOf(*nodes.price) / 2,
        nodes.priceIcon->getPositionY());
    panel.addChild(nodes.price, kOnButton);

    nodes.lockedRim = eng::Sprite::create("option_locked_rim.png");
    // The rim copies both of the button's scales, which differ, so that it is stretched in the
    // same way.
    nodes.lockedRim->setScale(nodes.button->getScaleX(), nodes.button->getScaleY());
    nodes.lockedRim->setPosition(button);
    // Rim and lock start transparent; colourOption alone decides when they appear.
    nodes.lockedRim->setOpacity(0);
    panel.addChild(nodes.lockedRim, kOnButton);
    nodes.lock = eng::Sprite::create("map_lock.png");
    // Scales the lock to four fifths of the button's height: for a button 50 high and a lock image
    // 80 high the factor is 40 / 80 = 0.5. The lower bound of 1 keeps an image of zero height from
    // causing a division by zero.
    nodes.lock->setScale(0.8f * heightOf(*nodes.button) /
                         std::max(1.0f, nodes.lock->getContentSize().height));
    nodes.lock->setPosition(nodes.picture->getPosition());
    nodes.lock->setOpacity(0);
    panel.addChild(nodes.lock, kOnButton);
}

// Texts are positioned by their centres, so half of the current width is added to hold the left
// edge in place. In a window 480 wide, a heading 100 wide is centred at 264 + 50 = 314. The result
// fits only the string set at the time of the call.
void UpgradeMenuScene2::placeEnhancementTexts() {
    eng::Label& heading = *enhancement_.heading;
    heading.setPosition(0.55f * window_.width + widthOf(heading) / 2, 0.8f * window_.height);
    for (EnhancementOptionNodes& nodes : enhancement_.options) {
        // During the first call from initialize_enhancer_ the options are still null and must be
        // skipped.
        if (!nodes.name) continue;
        nodes.name->setPosition(
            nodes.picture->getPositionX() + 0.7f * widthOf(*nodes.picture) + widthOf(*nodes.name) / 2,
            nodes.button->getPositionY() + heightOf(*nodes.name) / 2);
    }
}

// The colour also carries state: exactly black turns on the rim and lock, and another colour turns
// them off. The name has its own colour so that it stays readable on a locked option.
void UpgradeMenuScene2::colourOption(int index, eng::Color3B colour, eng::Color3B nameColour) {
    EnhancementOptionNodes& nodes = enhancement_.options[static_cast<std::size_t>(index)];
    nodes.button->setColor(colour);
    nodes.picture->setColor(colour);
    nodes.price->setColor(colour);
    nodes.priceIcon->setColor(colour);
    nodes.name->setColor(nameColour);
    // Black is how a form that cannot be bought is shown: framed and locked, not a black box.
    const std::uint8_t locked = colour == eng::colors::black ? 255 : 0;
    if (nodes.lockedRim) nodes.lockedRim->setOpacity(locked);
    if (nodes.lock) nodes.lock->setOpacity(locked);
}

// Hides what belongs to paying and leaves the form's picture and name visible, so an owned form
// still shows in the list. Rim and lock are not touched here.
void UpgradeMenuScene2::setOptionPayable(int index, bool shown) {
    EnhancementOptionNodes& nodes = enhancement_.options[static_cast<std::size_t>(index)];
    nodes.button->setVisible(shown);
    nodes.price->setVisible(shown);
    nodes.priceIcon->setVisible(shown);
}

// Expects the rank of the weapon that values_.selector points at, and a weapon rather than the pod
// in view. There are three outcomes: rank too low locks both options, no owned form opens both,
// and an owned form locks the other one. It hides the payment nodes of an owned form but does not
// show them again for a weapon without one.
void UpgradeMenuScene2::checkEnhancements_(int rank) {
    if (rank < hangar_prices::kEnhanceRank) {
        // The heading keeps the requirement of the weapon in view.
        colourOption(0, eng::colors::black, eng::colors::gray);
        colourOption(1, eng::colors::black, eng::colors::gray);
        return;
    }
    // Both options are opened first, which also clears rim and lock left from a weapon viewed
    // before; an owned form then narrows this below.
    colourOption(0, eng::colors::white, eng::colors::white);
    colourOption(1, eng::colors::white, eng::colors::white);
    enhancement_.heading->setString("ENHANCE WEAPON");
    eng::logf("checkEnhancements_ selector %d", values_.selector);
    eng::logf("checkEnhancements_ selector+1 %d", values_.selector + 1);

    const int weaponId = values_.selector + 1;
    const int variant = storedVariant(weaponId);
    // A form this build does not know (a hand-edited save) shows as none; the options stay shut.
    if (variant != 1 && variant != 2) return;
    // Variants count from 1 and options from 0: variant 2 gives owned 1 and other 0, so the first
    // option is locked and the second loses its price.
    const int owned = variant - 1;
    const int other = 1 - owned;
    colourOption(other, eng::colors::black, eng::colors::gray);
    showOwnedForm(weaponId, variant, kOwnedPictureScale * sx_);
    setOptionPayable(owned, false);
    enhancement_.heading->setString("ENHANCED");
}

// Both callers pass variant 1 or 2, since other variants would give an empty name and an empty
// frame name. Only texts, frame and scale change here; neighbouring labels are not moved.
void UpgradeMenuScene2::showOwnedForm(int weaponId, int variant, float pictureScale) {
    main_.name->setString(hangar_catalog::ownedName(weaponId, variant));
    main_.itemPicture->setSpriteFrame(hangar_catalog::ownedPicture(weaponId, variant));
    main_.itemPicture->setScale(pictureScale);
}
