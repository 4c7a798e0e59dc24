#pragma once

// A battle opened with chosen weapons, and monsters put by hand where the tests need them. The
// battle is not started, so nothing spawns or moves unless a test says so; the passes are called
// directly with the battle clock set by the test.

#include <string>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"

struct Loadout {
    int equip1 = 1;
    int variant1 = 0;
    int equip2 = 0;  // below 1: slot 2 empty
    int variant2 = 0;
    int podVersion = 1;
    int mgRank = 0;
    int laserRank = 0;
    int rocketRank = 0;
};

class WeaponsFixture : public BattleFixture {
protected:
    void openWith(const Loadout& l) {
        store->setInteger("equip1", l.equip1);
        store->setInteger("equip2", l.equip2);
        store->setInteger("weapon" + std::to_string(l.equip1), l.variant1);
        if (l.equip2 >= 1) store->setInteger("weapon" + std::to_string(l.equip2), l.variant2);
        store->setInteger("podVersion", l.podVersion);
        store->setInteger("mg_rank", l.mgRank);
        store->setInteger("laser_rank", l.laserRank);
        store->setInteger("rocket_rank", l.rocketRank);
        openBattle();
        battle->clock.nowMs = 10000;
    }

    // A monster of the kind at an offset from the pod, given as a share of the attack radius's
    // half width (1 is its edge), with its entries in the kind's lists.
    eng::Sprite* addMonster(MonsterKindId id, eng::Vec2 offsetInRadii, float hitPoints = 5,
                            bool visible = true) {
        MonsterKind& kind = battle->battleMonsters.kind(id);
        auto m = eng::Sprite::create("shell.png");
        m->setPosition(pod().getPosition() + offsetInRadii * radius());
        m->setVisible(visible);
        m->setTag(static_cast<int>(kind.hitPoints.size()));
        battle->layers.game->addChild(m);
        kind.monsters.push_back(m);
        kind.hitPoints.push_back(hitPoints);
        kind.lastHitBy.push_back(-1);
        kind.actionTimes.push_back(0);
        return m.get();
    }
    float radius() const { return battle->pod.attackRadius->getBoundingBox().size.width / 2; }

    // The cool-down has passed.
    void coolDownOver() { battle->clock.nowMs = battle->weapons.nextFireTime + 1; }
    // One targeting pass once the weapon is ready; true when a shot left.
    bool targetOnce() {
        coolDownOver();
        const int before = battle->weapons.projectileTagCounter;
        battle->checkEnemiesWithinRadius();
        return battle->weapons.projectileTagCounter != before;
    }
    std::string lastTargetKind() const {
        return battle->weapons.lastTarget ? battle->weapons.lastTarget->kindName : "none";
    }
    static std::string frameOf(const eng::Node& node) {
        eng::NodeInfo info;
        node.inspect(info);
        return info.image;
    }
};
