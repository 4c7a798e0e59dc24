#pragma once

#include <string>

#include "bot/glance.h"

// What the hangar shows of the item in view, read off its labels.
struct HangarView {
    enum class Item { MachineGun, Laser, Rocket, Pod, Unknown };
    Item item = Item::Unknown;
    long rank = -1;           // "LVL: n" of a weapon
    long balance = -1;        // the crystals, under the title
    long price = -1;          // beside the UPGRADE caption
    bool enhanced = false;    // the panel's heading reads "ENHANCED"
    bool partsReady = false;  // the pod panel counts every part as "1/1" or more
    bool topPod = false;      // the pod shown is the last version
};

HangarView readHangar(const Glance& g);

// What the autoplayer has seen of the hangar, item by item, and what it buys next. The plan, in
// order, each step bought as soon as the crystals cover it and none skipped for a cheaper one:
//   1. machine gun to rank 10; 2. its first form (the fast-firing MINI GUN, 1500);
//   3. machine gun to rank 19; 4. the next pod version, once its three parts are collected;
//   5. rocket launcher to rank 10; 6. its first form (MLRS, 3000); 7. rocket launcher to rank 19.
// Rocket damage grows with the machine gun's rank, so that rank comes first for both weapons.
class HangarPlan {
public:
    struct Step {
        HangarView::Item item = HangarView::Item::Unknown;
        bool enhance = false;  // the form option, not the rank
        std::string option;    // the form's option name
    };
    void remember(const HangarView& v);
    // The next step; item Unknown when the plan is done or waits on what is not seen yet.
    Step next() const;
    bool known(HangarView::Item item) const { return seen_[index(item)]; }

private:
    static int index(HangarView::Item item) { return static_cast<int>(item); }
    bool seen_[5] = {};
    long rank_[5] = {};
    bool enhanced_[5] = {};
    bool partsReady_ = false;
    bool topPod_ = false;
};
