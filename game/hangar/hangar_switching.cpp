// The arrows: which item is in view, and showing it.

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/common/hangar_prices.h"
#include "game/hangar/hangar_catalog.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

namespace {
// Handles the arrow presses and redraws whichever item is in view. An arrow moves the selector,
// swaps the weapon and pod layouts, and then falls through to the same refresh that any other
// sender gets directly. The refresh recomputes the price from the current rank or pod version, and
// the purchase code later charges that stored price, so it must run whenever the item in view
// changes.
constexpr float kWeaponPictureScale = 2.0f;
}  // namespace

void UpgradeMenuScene2::switchItem_(eng::Node* sender) {
    for (int i = 0; i < 2; ++i) setOptionPayable(i, true);
    playEffect("button.wav");

    // A null sender gets -1, which matches neither arrow, so it refreshes in place just as a reset
    // does.
    const int tag = sender ? sender->getTag() : -1;
    if (tag == kLeftArrowTag || tag == kRightArrowTag) {
        moveSelector(tag == kLeftArrowTag ? -1 : 1);
        if (values_.podInView())
            showPodView();
        else
            showWeaponView();
    }
    refreshItemInView();
}

void UpgradeMenuScene2::moveSelector(int step) {
    // Wraps both ways, and brings a selector set out of range back into 0..3.
    const int n = hangar_catalog::kItems;
    // The remainder of a negative number stays negative in C++, hence the added n and second
    // remainder: left from 0 gives -1, then 3, while right from 3 gives 4, then 0.
    values_.selector = ((values_.selector + step) % n + n) % n;
    values_.weaponInView = values_.selector + 1;
}

void UpgradeMenuScene2::showPodView() {
    for (const auto& child : main_.weaponPanel->getChildren()) child->setVisible(false);
    for (const auto& child : pod_.panel->getChildren()) child->setVisible(true);
    main_.itemPicture->setSpriteFrame("pod (" + std::to_string(values_.podVersion) + ").png");
    main_.itemPicture->setScale(sx_);
    setPodPicturesFor(values_.podVersion);
    main_.name->setVisible(false);
    main_.level->setVisible(false);
    // Disabled as well as hidden, because the pod has no equipment slot; showWeaponView must undo
    // both.
    main_.equipButton->setEnabled(false);
    main_.equipButton->setVisible(false);
    main_.equipCaption->setVisible(false);
}

void UpgradeMenuScene2::showWeaponView() {
    for (const auto& child : main_.weaponPanel->getChildren()) child->setVisible(true);
    for (const auto& child : pod_.panel->getChildren()) child->setVisible(false);
    main_.itemPicture->setSpriteFrame(std::string(hangar_catalog::weaponItem(values_.selector).picture));
    main_.itemPicture->setScale(kWeaponPictureScale * sx_);
    main_.name->setVisible(true);
    main_.level->setVisible(true);
    main_.equipButton->setEnabled(true);
    main_.equipButton->setVisible(true);
    main_.equipCaption->setVisible(true);
}

// Updates texts, price and colours without changing which panel is visible, so after a selector
// change the matching show method has to come first.
void UpgradeMenuScene2::refreshItemInView() {
    if (values_.podInView()) {
        values_.price = hangar_prices::podPrice(values_.podVersion);
    } else {
        const int weaponId = values_.selector + 1;
        const int rank = values_.rankOf(weaponId);
        const hangar_catalog::WeaponItem& item = hangar_catalog::weaponItem(values_.selector);
        main_.level->setString("LVL: " + std::to_string(rank));
        main_.name->setString(std::string(item.name));
        values_.price = hangar_prices::rankPrice(weaponId, rank);
        enhancement_.heading->setString(std::string(item.requirement));
        for (int i = 0; i < 2; ++i) {
            EnhancementOptionNodes& nodes = enhancement_.options[static_cast<std::size_t>(i)];
            const auto& form = item.options[static_cast<std::size_t>(i)];
            nodes.name->setString(std::string(form.listName));
            nodes.price->setString(std::to_string(hangar_prices::enhancementPrice(weaponId)));
            nodes.picture->setSpriteFrame(std::string(form.listPicture));
        }
        // The option names, prices and pictures above are the plain catalog ones; this call then
        // adjusts the panel to the rank.
        checkEnhancements_(rank);
    }
    main_.price->setString(std::to_string(values_.price));

    // The casts give the braced list a single element type, which it needs since the nodes are
    // labels and a sprite.
    for (eng::Node* node :
         {static_cast<eng::Node*>(main_.level.get()), static_cast<eng::Node*>(main_.name.get()),
          static_cast<eng::Node*>(main_.itemPicture.get())})
        flash(*node, eng::colors::yellow, kMenuTextColor);
    // Placement follows the new strings and picture, so it can work from their current sizes.
    placeItemLabels();
    placeEnhancementTexts();
    colourEquipCaption();
    placePriceLabel();
    eng::logf("selector %d", values_.selector);
    eng::logf("weaponInView %d equip1 %d equip2 %d", values_.weaponInView, storedInt(keys::kEquip1),
              storedInt(keys::kEquip2));
}

void UpgradeMenuScene2::colourEquipCaption() {
    // Reads both slots from the store, so the colour follows the last stored equipment.
    main_.equipCaption->setColor(isEquipped(values_.weaponInView) ? eng::colors::green : kMenuTextColor);
}
