#pragma once

// A running battle with spawning held back, where tests place monsters, shots and markers
// themselves.

#include "battle_fixture.h"
#include "game/progress/progress_keys.h"

class BattleHitsFixture : public BattleFixture {
protected:
    // A place in the field far from the monsters a test puts near the pod.
    static constexpr eng::Vec2 kAside{400, 0};

    void SetUp() override { startBattle(); }

    void startBattle() {
        for (auto key : {keys::kTutorial1, keys::kTutorial2, keys::kTutorial3})
            store->setBool(std::string(key), true);
        openBattle();
        startByTap();
        pod().getPhysicsBody()->setVelocity({0, 0});
        holdSpawns();
        battle->drops.nextCrateTime = 1e15;
        // Each weapon its own damage, and none the special laser's 2, so a pass using the wrong
        // one shows.
        setDamage(weapon_table::kMachineGun, kMgDamage);
        setDamage(weapon_table::kLaser, kLaserDamage);
        setDamage(weapon_table::kRocket, kRocketDamage);
    }

    static constexpr int kMgDamage = 1;
    static constexpr int kLaserDamage = 3;
    static constexpr int kRocketDamage = 4;

    // The weapon's damage, both in the table (which blasts read) and in the copy its hits use.
    void setDamage(int weaponId, int damage) {
        WeaponState& w = battle->weapons;
        const auto index = weapon_table::indexOfCode(weapon_table::codeOf(weaponId, w.variantOf(weaponId)));
        w.variantDamageTable[static_cast<std::size_t>(*index)] = damage;
        if (weaponId == weapon_table::kMachineGun) w.mgDamage = damage;
        if (weaponId == weapon_table::kLaser) w.laserDamage = damage;
        if (weaponId == weapon_table::kRocket) w.rocketDamage = damage;
    }

    void holdSpawns() {
        for (MonsterSpawnGate& gate : battle->battleMonsters.spawnState().gates) gate.nextSpawnTime = 1e15;
    }

    // A monster of the kind standing still at an offset from the pod.
    eng::Sprite* addMonster(MonsterKindId id, eng::Vec2 offset, bool moving = false) {
        battle->battleMonsters.spawnState().gate(id).nextSpawnTime = 0;
        const eng::Vec2 at = pod().getPosition() + offset;
        eng::Sprite* monster = nullptr;
        switch (id) {
            case MonsterKindId::Small:
                monster = battle->spawnMonster_sprout(at);
                break;
            case MonsterKindId::SmallBoss:
                monster = battle->spawnMonster2(1e15, at);
                break;
            case MonsterKindId::CarrierBoss:
                monster = battle->spawnBoss(at);
                break;
            default:
                monster = battle->spawnMonster(id, at, MoveMode::Chase);
                break;
        }
        holdSpawns();
        if (monster && !moving) monster->stopActionByTag(BattleMonsters::kMoveTag);
        return monster;
    }

    // Keeps a node alive after the battle lets go of it, to look at it afterwards.
    static std::shared_ptr<eng::Node> keep(eng::Node* node) { return node->shared_from_this(); }

    float& hitPoints(MonsterKindId id, const eng::Node* monster) {
        return battle->battleMonsters.kind(id).hitPoints[static_cast<std::size_t>(monster->getTag())];
    }
    bool inPlay(MonsterKindId id, const eng::Node* monster) {
        for (const auto& m : battle->battleMonsters.kind(id).monsters)
            if (m.get() == monster) return true;
        return false;
    }

    // A shot or marker with the next tag, over the node, in the list.
    eng::Sprite* addShot(ShotLists::List& list, const eng::Node& over, float scale = 1.0f) {
        auto shot = eng::Sprite::create("shell.png");
        shot->setScale(scale);
        shot->setTag(battle->weapons.projectileTagCounter++);
        shot->setPosition(over.getPosition());
        battle->layers.game->addChild(shot);
        list.push_back(shot);
        return shot.get();
    }
};
