// The reset button: every crystal spent here comes back; ranks, forms and pod version start over.

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/hangar_prices.h"
#include "game/common/saturating_add.h"
#include "game/hangar/hangar_catalog.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

void UpgradeMenuScene2::resetStats_() {
    values_.balance = saturatingAdd(values_.balance, values_.spent);
    values_.spent = 0;
    values_.mgRank = 0;
    values_.laserRank = 0;
    values_.rocketRank = 0;
    values_.podVersion = 1;

    storeInt(keys::kCrystals, values_.balance);
    storeInt(keys::kSpentCrystals, values_.spent);
    storeInt(keys::kMgRank, 0);
    storeInt(keys::kLaserRank, 0);
    storeInt(keys::kRocketRank, 0);
    for (int id = 1; id <= hangar_catalog::kWeapons; ++id) storeInt(keys::weaponVariantKey(id), 0);
    storeInt(keys::kPodVersion, 1);
    commitStore();

    // The item in view shows its own plain picture again: the version-1 pod, or the weapon's
    // picture (a weapon whose form was just cleared must not keep showing it, nor the pod).
    if (values_.podInView()) {
        main_.itemPicture->setSpriteFrame("pod (1).png");
        main_.itemPicture->setScale(sx_);
    } else {
        main_.itemPicture->setSpriteFrame(std::string(hangar_catalog::weaponItem(values_.selector).picture));
        main_.itemPicture->setScale(2 * sx_);
    }
    setPodPicturesFor(1);
    showBalanceAndSpent();
    // The hangar itself as the sender: neither arrow, so the item in view is refreshed in place.
    switchItem_(this);
}
