// Shots, beams and the special laser against monsters; kills and removal; contacts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle_hits_fixture.h"
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "game/battle/special/special_laser_state.h"

namespace {

// Tests place still monsters away from the pod, put shots over them straight into the battle's
// shot lists, run frames and read hit points, kill counts and lists. A hit lowers the hit points
// at the monster's tag, and a monster left with less than 1 is dead. For ordinary monsters the
// removal follows in a later action step, so tests hold on to nodes they inspect afterwards, or
// clear the lists between cases. Contacts are mostly built by hand and passed to onContactBegin,
// which needs no real overlap.
class BattleHits : public BattleHitsFixture {};

TEST_F(BattleHits, ABulletHitsOnlyTheFirstOfTwoMonstersAndIsSpent) {
    eng::Sprite* first = addMonster(MonsterKindId::Small, kAside);
    // Both monsters stand on the same spot, so the bullet overlaps both and has to be spent on the
    // first.
    eng::Sprite* second = addMonster(MonsterKindId::Small, kAside);
    // The battle lets go of the dead monster during the test, and its visibility and parent are
    // still read after that.
    const auto held = keep(first);
    const int alive = battle->battleMonsters.aliveCount(MonsterKindId::Small);
    eng::Sprite* bullet = addShot(battle->shots.mgProjectiles, *first);
    const int score = battle->progress.runScore;
    const int remaining = battle->progress.monstersRemaining;
    runFrames(1);
    // A small monster has 1 hit point, as the untouched second one shows, so one bullet is enough.
    EXPECT_LT(hitPoints(MonsterKindId::Small, first), 1);
    EXPECT_EQ(hitPoints(MonsterKindId::Small, second), 1);
    EXPECT_FALSE(bullet->isVisible());
    EXPECT_EQ(battle->progress.runScore, score + battle->zone.smallKillScore);
    EXPECT_EQ(battle->progress.waveKillCount, 1);
    EXPECT_EQ(battle->progress.monstersRemaining, remaining - 1);
    EXPECT_EQ(battle->hud.monstersLabel->getString(), "MONSTERS " + std::to_string(remaining - 1));
    EXPECT_EQ(battle->smallMonsters.killed, 1);
    // The removal runs with the next action step: until then the dead one is still listed.
    EXPECT_TRUE(inPlay(MonsterKindId::Small, first));
    runFrames(10);
    EXPECT_FALSE(inPlay(MonsterKindId::Small, first));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(hitPoints(MonsterKindId::Small, second), 1);
    EXPECT_EQ(battle->battleMonsters.aliveCount(MonsterKindId::Small), alive - 1);
}

// The gibs in the game layer by the frame they show, e.g. "zone1_monster_small_meat_2_1.png" x 2.
std::map<std::string, int> gibFrames(const eng::Node& layer) {
    std::map<std::string, int> frames;
    for (const auto& child : layer.getChildren()) {
        const eng::PhysicsBody* body = child->getPhysicsBody();
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        // Gibs are told from the layer's other sprites by their collision bitmask.
        if (sprite && body && body->getCollisionBitmask() == type_code::kGib)
            ++frames[sprite->getSpriteFrame()->name];
    }
    return frames;
}

TEST_F(BattleHits, TheGibsOfEachKindShowTheirOwnPiecesAndFlutterBetweenTheirTwoFrames) {
    // Two kinds killed in the same frame, then a third later: each kill's pieces are its own kind's.
    eng::Sprite* small = addMonster(MonsterKindId::Small, kAside);
    // On the opposite side of the pod, 800 units from the small one, so each bullet reaches only
    // its own monster.
    eng::Sprite* medium = addMonster(MonsterKindId::Medium, {-kAside.x, kAside.y});
    // One hit point makes a single bullet, with its damage of 1, a kill.
    hitPoints(MonsterKindId::Medium, medium) = 1;
    addShot(battle->shots.mgProjectiles, *small);
    addShot(battle->shots.mgProjectiles, *medium);
    runFrames(1);
    const std::string s = monsterKindName(MonsterKindId::Small, 1) + "_meat_";
    const std::string m = monsterKindName(MonsterKindId::Medium, 1) + "_meat_";
    // A kill throws five pieces: one of the first shape and two each of the second and third, all
    // starting on their first picture.
    const std::map<std::string, int> thrown{{s + "1_1.png", 1}, {s + "2_1.png", 2}, {s + "3_1.png", 2},
                                            {m + "1_1.png", 1}, {m + "2_1.png", 2}, {m + "3_1.png", 2}};
    EXPECT_EQ(gibFrames(*battle->layers.game), thrown);

    // 0.15 s a frame: every piece has turned to its second picture, and back after as long again.
    runFrames(10);
    const std::map<std::string, int> fluttered{{s + "1_2.png", 1}, {s + "2_2.png", 2}, {s + "3_2.png", 2},
                                               {m + "1_2.png", 1}, {m + "2_2.png", 2}, {m + "3_2.png", 2}};
    EXPECT_EQ(gibFrames(*battle->layers.game), fluttered);
    runFrames(9);
    EXPECT_EQ(gibFrames(*battle->layers.game), thrown);

    // Straight above the pod, clear of the places where the first two died.
    eng::Sprite* big = addMonster(MonsterKindId::Big, {0, kAside.x});
    hitPoints(MonsterKindId::Big, big) = 1;
    addShot(battle->shots.mgProjectiles, *big);
    runFrames(1);
    const std::string b = monsterKindName(MonsterKindId::Big, 1) + "_meat_";
    std::map<std::string, int> withBig = thrown;
    for (const auto& [frame, count] :
         std::map<std::string, int>{{b + "1_1.png", 1}, {b + "2_1.png", 2}, {b + "3_1.png", 2}})
        withBig[frame] = count;
    // The later kill adds its own pieces and leaves the pictures of the earlier ones alone.
    EXPECT_EQ(gibFrames(*battle->layers.game), withBig);
}

TEST_F(BattleHits, ABeamCountsOncePerMonsterAndANewBeamAgain) {
    struct Case {
        const char* what;
        bool chain;
        MonsterKindId kind;
        int damagePerBeam;
    };
    // The last case expects 0: a chain beam passes over a miner without hurting it, while a laser
    // beam does hurt it.
    const Case cases[] = {{"laser on big", false, MonsterKindId::Big, kLaserDamage},
                          {"chain on big", true, MonsterKindId::Big, kLaserDamage},
                          {"laser on miner", false, MonsterKindId::CrystalMiner, kLaserDamage},
                          {"chain passes a miner", true, MonsterKindId::CrystalMiner, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotLists::List& list = c.chain ? battle->shots.chainBeams : battle->shots.laserBeams;
        eng::Sprite* monster = addMonster(c.kind, kAside);
        const float start = hitPoints(c.kind, monster);
        addShot(list, *monster);
        // The beam lies over the monster for five frames but counts once, so a loss of 3 is
        // expected and not 15.
        runFrames(5);
        EXPECT_EQ(hitPoints(c.kind, monster), start - static_cast<float>(c.damagePerBeam));
        // Only the last shot is remembered: two beams over a monster at once take turns hitting it.
        list.clear();
        // The new beam carries the next projectile tag and hurts the same monster again, for 6 in
        // all.
        addShot(list, *monster);
        runFrames(5);
        EXPECT_EQ(hitPoints(c.kind, monster), start - 2.0f * static_cast<float>(c.damagePerBeam));
        list.clear();
        // The next case puts its monster on the same spot, so this one must be out of the list.
        battle->battleMonsters.kind(c.kind).monsters.clear();
    }
}

TEST_F(BattleHits, TheSpecialLaserHurtsEveryFrameAndAMinerItKillsLeavesNoRain) {
    // The firing laser is assembled by hand, without filling the gauge. The end time is far off,
    // so it cannot run out during the test.
    auto beam = eng::Sprite::create("shell.png");
    battle->layers.game->addChild(beam);
    battle->special.beam = beam;
    battle->special.firing = true;
    battle->special.on = true;
    battle->special.endTimeMs = 1e15;
    eng::Sprite* medium = addMonster(MonsterKindId::Medium, kAside);
    // On the same spot as the medium one, so the single beam covers both.
    eng::Sprite* miner = addMonster(MonsterKindId::CrystalMiner, kAside);
    hitPoints(MonsterKindId::Medium, medium) = 5;
    hitPoints(MonsterKindId::CrystalMiner, miner) = 4;
    beam->setPosition(medium->getPosition());
    runFrames(1);
    // The special laser takes 2 each frame with no once-per-beam limit: the medium goes 5, 3, 1
    // and then dead, the miner 4, 2, 0.
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, medium), 3);
    EXPECT_EQ(hitPoints(MonsterKindId::CrystalMiner, miner), 2);
    runFrames(1);
    EXPECT_EQ(hitPoints(MonsterKindId::Medium, medium), 1);
    EXPECT_EQ(hitPoints(MonsterKindId::CrystalMiner, miner), 0);
    EXPECT_EQ(battle->crystalMiners.killed, 1);
    // The miner is dead at this point, but unlike a bullet's kill this one starts no rain.
    EXPECT_FALSE(battle->crystalRain.active);
    runFrames(1);
    EXPECT_LT(hitPoints(MonsterKindId::Medium, medium), 1);
    // Leaves time for the removal, which comes after the kill.
    runFrames(3);
    EXPECT_FALSE(inPlay(MonsterKindId::CrystalMiner, miner));
    EXPECT_TRUE(battle->drops.rainCrystals.empty());
}

TEST_F(BattleHits, AMonsterAtExactlyTheDamageDiesOneWithMoreKeepsTheRest) {
    struct Case {
        float hitPoints;
        int damage;
        float left;
        bool dies;
    };
    // Death comes below 1, not at 0: 1.5 - 1 leaves 0.5 and kills, while 4 - 3 leaves exactly 1
    // and the monster lives.
    for (const Case c :
         {Case{3, 3, 0, true}, Case{4, 3, 1, false}, Case{1.5f, 1, 0.5f, true}, Case{20, 5, 15, false}}) {
        SCOPED_TRACE(c.hitPoints);
        battle->weapons.mgDamage = c.damage;
        eng::Sprite* monster = addMonster(MonsterKindId::Big, kAside);
        hitPoints(MonsterKindId::Big, monster) = c.hitPoints;
        // The kill count runs on through the cases, so each is measured against its own start.
        const int killed = battle->bigMonsters.killed;
        addShot(battle->shots.mgProjectiles, *monster);
        runFrames(1);
        EXPECT_FLOAT_EQ(hitPoints(MonsterKindId::Big, monster), c.left);
        EXPECT_EQ(battle->bigMonsters.killed, killed + (c.dies ? 1 : 0));
        // Shot and monster both go, or the next case would find them on the same spot.
        battle->shots.mgProjectiles.clear();
        battle->bigMonsters.monsters.clear();
    }
}

TEST_F(BattleHits, ThePodTouchingALiveMonsterEndsTheRunADeadOneIsHarmless) {
    struct Case {
        float hitPoints;
        bool podFirst;
        bool ends;
    };
    // Dead monsters, at 0 or below, must not end the run, and the pod may come as either side of
    // the contact.
    for (const Case c :
         {Case{0, true, false}, Case{-2, false, false}, Case{1, true, true}, Case{1, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << (c.podFirst ? " pod first" : " monster first"));
        // A contact that ends the run leaves the battle over, so each case gets a new one.
        startBattle();
        eng::Sprite* monster = addMonster(MonsterKindId::Medium, kAside);
        hitPoints(MonsterKindId::Medium, monster) = c.hitPoints;
        eng::PhysicsContact contact{pod().getPhysicsBody(), monster->getPhysicsBody(), &pod(), monster};
        // Bodies and nodes are swapped together, so each body stays paired with its own node.
        if (!c.podFirst) contact = {monster->getPhysicsBody(), pod().getPhysicsBody(), monster, &pod()};
        // The contact is accepted in every case, even when the monster is dead and nothing
        // follows.
        EXPECT_TRUE(battle->onContactBegin(contact));
        EXPECT_EQ(battle->clock.gameOver, c.ends);
    }
}

TEST_F(BattleHits, TheWorldDeliversTheContactThatEndsTheRun) {
    eng::Sprite* monster = addMonster(MonsterKindId::Small, kAside);
    // Here the overlap is real, so the contact has to come from the physics world and not from the
    // test.
    monster->setPosition(pod().getPosition());
    runFrames(2);
    EXPECT_TRUE(battle->clock.gameOver);
    EXPECT_FALSE(battle->clock.battleRunning);
}

TEST_F(BattleHits, SameKindMonstersBumpPauseAndResumeAtTheZoneOneSpeed) {
    // Stored before the battle is started again, since the one from SetUp was opened without it.
    store->setInteger(std::string(keys::kCurrentZone), 4);
    startBattle();
    // Both monsters keep chasing for about four seconds, and reaching the pod would otherwise end
    // the run.
    battle->setVulnerable(false);
    // The last argument leaves the chase action running; a bump acts only on a monster that has
    // one.
    eng::Sprite* a = addMonster(MonsterKindId::Medium, {600, 0}, true);
    eng::Sprite* b = addMonster(MonsterKindId::Medium, {0, 600}, true);
    ASSERT_EQ(battle->battleMonsters.stats(MonsterKindId::Medium).speed, 235);
    eng::PhysicsContact contact{a->getPhysicsBody(), b->getPhysicsBody(), a, b};
    battle->onContactBegin(contact);
    for (eng::Sprite* m : {a, b}) {
        // The bodies are off from the bump on, so the two cannot bump again while they part.
        EXPECT_FALSE(m->getPhysicsBody()->isEnabled());
        EXPECT_NE(m->getActionByTag(BattleMonsters::kMoveTag), nullptr);
    }
    const eng::Vec2 before = a->getPosition();
    runSeconds(0.45);
    EXPECT_LT(a->getPosition().distance(before), 1e-3);  // the pause
    // The pause is over after this step, so the distance measured next holds movement only.
    runSeconds(0.1);
    const eng::Vec2 moving = a->getPosition();
    runSeconds(1);
    // About 70 units in one second, although this zone's speed is 235: the resumed chase does not
    // use the zone's own speed.
    EXPECT_NEAR(a->getPosition().distance(moving), 70, 3);
    // About four seconds after the bump in all, by when the bodies are back on.
    runSeconds(2.5);
    EXPECT_TRUE(a->getPhysicsBody()->isEnabled());
    EXPECT_TRUE(b->getPhysicsBody()->isEnabled());
}

TEST_F(BattleHits, AStillMonsterIsLeftAloneByABump) {
    eng::Sprite* a = addMonster(MonsterKindId::Small, kAside);
    eng::Sprite* b = addMonster(MonsterKindId::Small, kAside);
    // addMonster stopped the move action of both, so the bump has nothing to pause: the bodies
    // stay on and no new move is started.
    eng::PhysicsContact contact{a->getPhysicsBody(), b->getPhysicsBody(), a, b};
    battle->onContactBegin(contact);
    EXPECT_TRUE(a->getPhysicsBody()->isEnabled());
    EXPECT_EQ(a->getActionByTag(BattleMonsters::kMoveTag), nullptr);
}

TEST_F(BattleHits, AMinerKilledByABulletRainsTwentyCrystals) {
    eng::Sprite* miner = addMonster(MonsterKindId::CrystalMiner, kAside);
    hitPoints(MonsterKindId::CrystalMiner, miner) = 1;
    addShot(battle->shots.mgProjectiles, *miner);
    runFrames(1);
    EXPECT_TRUE(battle->crystalRain.active);
    EXPECT_EQ(battle->crystalRain.position, miner->getPosition());
    // The kill frame and 19 more leave the rain running. The next frame ends it, with twenty
    // crystals dropped.
    runFrames(19);
    EXPECT_TRUE(battle->crystalRain.active);
    runFrames(1);
    EXPECT_FALSE(battle->crystalRain.active);
    EXPECT_EQ(battle->crystalRain.count, 0);
    EXPECT_EQ(battle->drops.rainCrystals.size(), 20u);
    // Further frames add nothing once the rain has ended.
    runFrames(5);
    EXPECT_EQ(battle->drops.rainCrystals.size(), 20u);
}

TEST_F(BattleHits, ARainEndingInABossFightKeepsTheLiveCarrierAlone) {
    battle->setVulnerable(false);
    // The fixture holds every spawn gate shut. This one is opened so that wave 10 can launch the
    // carrier.
    battle->battleMonsters.spawnState().gate(MonsterKindId::CarrierBoss).nextSpawnTime = 0;
    battle->progress.waveNumber = 10;
    runFrames(1);
    ASSERT_TRUE(battle->progress.bossFightActive);
    ASSERT_EQ(battle->carrierBosses.spawnCount, 1);
    eng::Sprite* miner = addMonster(MonsterKindId::CrystalMiner, kAside);
    hitPoints(MonsterKindId::CrystalMiner, miner) = 1;
    // The launch tints the background with an action, so the number of running actions shows
    // whether a second launch happened.
    const size_t tints = battle->arena.background->getNumberOfRunningActions();
    addShot(battle->shots.mgProjectiles, *miner);
    // Longer than the kill frame and the twenty frames a rain lasts.
    runFrames(30);
    EXPECT_FALSE(battle->crystalRain.active);
    EXPECT_TRUE(battle->progress.bossFightActive);
    // No second launch: no second tint, and no second carrier once its gate opens.
    EXPECT_EQ(battle->arena.background->getNumberOfRunningActions(), tints);
    runSeconds(11);
    EXPECT_EQ(battle->carrierBosses.spawnCount, 1);

    // A carrier dead by the rain's end closes the fight (and the wave pass may launch the next).
    battle->startCrystalRain(&pod());
    // The only carrier so far has index 0.
    battle->carrierBosses.hitPoints[0] = 0;
    // Stops on the very frame the rain ends. Running further could let the wave pass launch
    // another fight and set the flag again before it is read.
    for (int frame = 0; frame < 25 && battle->crystalRain.active; ++frame) runFrames(1);
    EXPECT_FALSE(battle->crystalRain.active);
    EXPECT_FALSE(battle->progress.bossFightActive);
}

TEST_F(BattleHits, TheCarrierTakesShotsAndItsDeathCompletesOnceAndHidesIt) {
    battle->setVulnerable(false);
    eng::Sprite* carrier = addMonster(MonsterKindId::CarrierBoss, kAside);
    battle->progress.bossFightActive = true;
    // The bullet takes 1 and the rocket 4, both in the same frame, so the 2 points are more than
    // used up, yet the kill may count only once.
    hitPoints(MonsterKindId::CarrierBoss, carrier) = 2;
    addShot(battle->shots.mgProjectiles, *carrier);
    addShot(battle->shots.rocketProjectiles, *carrier);
    runFrames(1);
    EXPECT_LT(hitPoints(MonsterKindId::CarrierBoss, carrier), 1);
    EXPECT_FALSE(carrier->isVisible());
    // The dead carrier is hidden at once but is still in the list.
    EXPECT_TRUE(inPlay(MonsterKindId::CarrierBoss, carrier));
    EXPECT_EQ(battle->carrierBosses.killed, 1);
    // Chain beams never reach the carrier.
    hitPoints(MonsterKindId::CarrierBoss, carrier) = 5;
    // Put back into a living, visible state by hand, so that only the kind of shot can explain the
    // missing damage.
    carrier->setVisible(true);
    addShot(battle->shots.chainBeams, *carrier);
    runFrames(1);
    EXPECT_EQ(hitPoints(MonsterKindId::CarrierBoss, carrier), 5);
}

TEST_F(BattleHits, AMinerThatEndsItsCrossingLeavesPlay) {
    eng::Sprite* miner = nullptr;
    // addMonster would make the miner chase, so the test opens the gate and spawns it itself in
    // crossing mode, then shuts the gates again.
    battle->battleMonsters.spawnState().gate(MonsterKindId::CrystalMiner).nextSpawnTime = 0;
    miner = battle->spawnMonster(MonsterKindId::CrystalMiner, pod().getPosition() + eng::Vec2{30, 0},
                                 MoveMode::Cross);
    holdSpawns();
    ASSERT_NE(miner, nullptr);
    // Leaving play drops the battle's hold on the miner, which is still looked at below.
    const auto held = keep(miner);
    runSeconds(3);
    EXPECT_FALSE(inPlay(MonsterKindId::CrystalMiner, miner));
    EXPECT_FALSE(miner->isVisible());
    EXPECT_EQ(battle->battleMonsters.aliveCount(MonsterKindId::CrystalMiner), 0);
    // A miner that gets across is removed without counting as a kill.
    EXPECT_EQ(battle->crystalMiners.killed, 0);
}

}  // namespace
