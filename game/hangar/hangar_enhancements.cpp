// Buying one of the two enhanced forms of the weapon in view.

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/hangar_prices.h"
#include "game/common/saturating_add.h"
#include "game/hangar/hangar_catalog.h"
#include "game/hangar/hangar_style.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

using hangar_style::heightOf;

// Presses that cannot lead to a purchase are dropped silently: the pod in view, an option other
// than 1 or 2, or a weapon that already has a form.
void UpgradeMenuScene2::enhanceItem_(int option) {
    if (values_.podInView() || (option != 1 && option != 2)) return;
    // A form is chosen once; only the hangar reset clears it.
    if (storedVariant(values_.selector + 1) != 0) return;
    enhanced_(option);
}

// Rank is tested before balance, so a player short of both is told only about the level. Both
// refusals return before any node or stored value changes.
void UpgradeMenuScene2::enhanced_(int option) {
    const int weaponId = values_.selector + 1;
    const int price = hangar_prices::enhancementPrice(weaponId);
    if (values_.rankOf(weaponId) < hangar_prices::kEnhanceRank) {
        needMoreLevels_();
        return;
    }
    if (values_.balance < price) {
        not_enough_();
        return;
    }
    enhancement_.heading->setString("ENHANCED");
    playEffect("button.wav");

    const int bought = option - 1;
    const int other = 1 - bought;
    EnhancementOptionNodes& boughtNodes = enhancement_.options[static_cast<std::size_t>(bought)];
    boughtNodes.button->setColor(eng::colors::white);
    boughtNodes.picture->setColor(eng::colors::white);
    boughtNodes.name->setColor(eng::colors::white);
    boughtNodes.priceIcon->setColor(eng::colors::white);
    setOptionPayable(bought, false);
    // The form not chosen is locked at once, because a weapon takes only one.
    colourOption(other, eng::colors::black, eng::colors::white);

    // The variant, the balance and the spent total are all stored before the single commit, so the
    // form is saved along with its payment. With a balance of 500 and a price of 300, 200 is
    // stored; the spent total grows by 300 through saturatingAdd.
    storeInt(keys::weaponVariantKey(weaponId), option);
    values_.balance -= price;
    values_.spent = saturatingAdd(values_.spent, price);
    storeInt(keys::kCrystals, values_.balance);
    storeInt(keys::kSpentCrystals, values_.spent);
    commitStore();
    showBalanceAndSpent();

    // Right after buying, the name is the option list's; later visits show the owned name.
    showOwnedForm(weaponId, option, sx_);
    const auto& form = hangar_catalog::weaponItem(values_.selector).options[static_cast<std::size_t>(bought)];
    main_.name->setString(std::string(form.listName));
    // Comes last because the new picture and name have other sizes than those the labels were
    // placed for.
    placeItemLabels();
}

// Sets the name on the picture's top edge and the level against its bottom edge. For a picture
// centred at 200 and 80 high, with labels 10 high, the name goes to 245 and the level to 155.
void UpgradeMenuScene2::placeItemLabels() {
    const eng::Sprite& picture = *main_.itemPicture;
    const float half = heightOf(picture) / 2;
    main_.name->setPosition(picture.getPositionX(),
                            picture.getPositionY() + half + heightOf(*main_.name) / 2);
    main_.level->setPosition(picture.getPositionX(),
                             picture.getPositionY() - half - heightOf(*main_.level) / 2);
}
