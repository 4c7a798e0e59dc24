// The UPGRADE button: the next rank of the weapon in view, or the next pod version.

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/common/hangar_prices.h"
#include "game/common/saturating_add.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

// Buys the next step for the item in view and records the result. The buying method takes the
// price off the balance and returns what it charged, and finishPurchase adds that to the spent
// total, stores everything and updates the labels. Reset refunds from the spent total, so a charge
// has to equal what left the balance.
void UpgradeMenuScene2::upgradeWeapon_() {
    eng::logf("WEAPON #%d", values_.selector + 1);
    const int charge = values_.podInView() ? buyPodVersion() : buyWeaponRank();
    finishPurchase(charge);
}

int UpgradeMenuScene2::buyWeaponRank() {
    if (values_.balance < values_.price) {
        not_enough_();
        return 0;
    }
    playEffect("button.wav");
    const int weaponId = values_.selector + 1;
    // A reference into values_, so the increment below changes the very field that finishPurchase
    // stores.
    int& rank = values_.rankOf(weaponId);
    int charge = 0;
    // At the top rank nothing is taken and the charge stays 0. Otherwise a balance of 500 and a
    // price of 200 leave 300 and return 200.
    if (rank < hangar_prices::kMaxRank) {
        charge = values_.price;
        values_.balance -= charge;
        ++rank;
        // Must follow the increment, so that the price shown next belongs to the new rank.
        values_.price = hangar_prices::rankPrice(weaponId, rank);
    }
    checkEnhancements_(rank);
    main_.level->setString("LVL: " + std::to_string(rank));
    return charge;
}

void UpgradeMenuScene2::finishPurchase(int charge) {
    values_.spent = saturatingAdd(values_.spent, charge);
    storeInt(keys::kPodVersion, values_.podVersion);
    storeInt(keys::kMgRank, values_.mgRank);
    storeInt(keys::kLaserRank, values_.laserRank);
    storeInt(keys::kRocketRank, values_.rocketRank);
    storeInt(keys::kCrystals, values_.balance);
    storeInt(keys::kSpentCrystals, values_.spent);
    commitStore();
    showBalanceAndSpent();
    main_.price->setString(std::to_string(values_.price));
    placePriceLabel();
    for (eng::Node* node :
         {static_cast<eng::Node*>(main_.level.get()), static_cast<eng::Node*>(main_.name.get()),
          static_cast<eng::Node*>(main_.itemPicture.get())})
        flash(*node, eng::colors::yellow, kMenuTextColor);
}

void UpgradeMenuScene2::showBalanceAndSpent() {
    main_.balance->setString(std::to_string(values_.balance));
    main_.spent->setString("SPENT " + std::to_string(values_.spent));
}
