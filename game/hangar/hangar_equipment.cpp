// The EQUIP button: putting the weapon in view into an equipment slot, or taking it out.

#include "engine/core/nodes/label.h"
#include "engine/platform/log.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_keys.h"

void UpgradeMenuScene2::equipThisWeapon() {
    // The button is hidden while the pod is in view; a script cannot reach it either.
    if (values_.podInView()) return;
    const int v = values_.weaponInView;
    const int s1 = storedInt(keys::kEquip1);
    const int s2 = storedInt(keys::kEquip2);
    int& c = values_.equippedCount;

    if (c > 1) {
        // Both slots in use: the weapon in view may come off, the last one never.
        if (v == s1) {
            storeInt(keys::kEquip1, s2);
            storeInt(keys::kEquip2, 0);
            --c;
            main_.equipCaption->setColor(kMenuTextColor);
        } else if (v == s2) {
            storeInt(keys::kEquip2, 0);
            --c;
            main_.equipCaption->setColor(kMenuTextColor);
        } else {
            main_.status->setString("PLEASE UNEQUIP A WEAPON");
            promptError();
        }
    } else if (v == s1 || v == s2) {
        main_.status->setString("ALREADY EQUIPPED!");
        promptError();
    } else if (s1 < 1) {  // 0 or less: the slot is empty
        storeInt(keys::kEquip1, v);
        main_.equipCaption->setColor(eng::colors::green);
        ++c;
    } else if (s2 < 1) {
        storeInt(keys::kEquip2, v);
        main_.equipCaption->setColor(eng::colors::green);
        ++c;
    }

    storeInt(keys::kEquips, c);
    commitStore();
    eng::logf("equips %d", c);
    eng::logf("weaponInView %d equip1 %d equip2 %d", v, storedInt(keys::kEquip1), storedInt(keys::kEquip2));
}
