// The hangar's fields as a snapshot shows them and scripts set them.

#include "engine/core/nodes/label.h"
#include "game/hangar/upgrade_menu_scene2.h"

std::string UpgradeMenuScene2::statusShown() const {
    const eng::Label* status = main_.status.get();
    // Gone with the rest of the screen once the loading picture shows.
    if (!status || status->getParent() != this || status->getOpacity() <= 0) return {};
    return status->getString();
}

void UpgradeMenuScene2::visitState(eng::StateVisitor& v) {
    // Every press reads these again, so a script may set them.
    v.field("balance", values_.balance);
    v.field("spent", values_.spent);
    v.field("mgRank", values_.mgRank);
    v.field("laserRank", values_.laserRank);
    v.field("rocketRank", values_.rocketRank);
    v.field("podVersion", values_.podVersion);
    v.field("selector", values_.selector);
    v.field("weaponInView", values_.weaponInView);
    v.field("price", values_.price);
    v.field("equippedCount", values_.equippedCount);
    values_.keepInTables();
    const std::string status = statusShown();
    if (status.empty())
        v.nullValue("status");
    else
        v.value("status", status);
    v.value("zoneNumber", values_.zoneNumber);
    v.value("playAgain", exit_.playAgain);
    v.value("loadingPicture", exit_.loadingPicture);
    v.value("battlePushed", exit_.battlePushed);
}
