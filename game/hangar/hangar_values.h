#pragma once

#include <algorithm>
#include <optional>
#include <string>

// The numbers the hangar holds while it is open; each one is written to the store the moment a
// press changes it.
struct HangarValues {
    int balance = 0;  // "crystals"
    int spent = 0;    // "spentCrystals"
    int mgRank = 0;
    int laserRank = 0;
    int rocketRank = 0;
    int podVersion = 1;
    int selector = 0;       // item in view: 0 machine gun, 1 laser, 2 rocket launcher, 3 pod
    int weaponInView = 1;   // selector + 1: the weapon id, 4 for the pod
    int price = 0;          // of the next purchase for the item in view
    int equippedCount = 0;  // "equips", loaded when the hangar is made
    int zoneNumber = 1;     // picks the monster atlas

    // The rank of weapon id 1..3; the machine gun's for anything else.
    int& rankOf(int weaponId) {
        if (weaponId == 2) return laserRank;
        if (weaponId == 3) return rocketRank;
        return mgRank;
    }
    bool podInView() const { return selector == 3; }

    // Back into the tables after a script's `set`: ranks 0-19, pod version 1-4, the selector on one
    // of its four items, no negative balance, spending or price; so no press computes past int.
    void keepInTables() {
        mgRank = std::clamp(mgRank, 0, 19);
        laserRank = std::clamp(laserRank, 0, 19);
        rocketRank = std::clamp(rocketRank, 0, 19);
        podVersion = std::clamp(podVersion, 1, 4);
        selector = std::clamp(selector, 0, 3);
        weaponInView = std::clamp(weaponInView, 1, 4);
        balance = std::max(balance, 0);
        spent = std::max(spent, 0);
        price = std::max(price, 0);
        equippedCount = std::clamp(equippedCount, 0, 2);
    }
};

// The way out the hangar took, for the snapshot.
struct HangarExit {
    bool playAgain = false;  // "playAgain" at set-up: the bottom-right button starts a battle
    int loadingPicture = 0;  // 1..4 once the loading picture shows
    bool battlePushed = false;
};
