// What one hit and one kill of each cause do to each kind, in a zone whose shot kill score is not
// the blasts': the hit points lost, the kill score, what the special gauge gains and whether the
// kill counts toward the wave. And the drops many blast kills leave, from a fixed seed.
#include <gtest/gtest.h>

#include "battle_hits_fixture.h"
#include "engine/platform/random.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/special/special_laser_state.h"
#include "game/progress/progress_keys.h"

namespace {

using K = MonsterKindId;
using C = HitCause;

class BattleKillTable : public BattleHitsFixture {
protected:
    void SetUp() override { openZoneTwo(); }

    // Zone 2: a medium monster has 30 hit points, so a shot's kill of one scores 9. (A carrier's
    // death completes the zone and moves the stored zone on.) Nothing in the field but the test's.
    void openZoneTwo() {
        store->setInteger(std::string(keys::kCurrentZone), 2);
        startBattle();
        emptyField();
        battle->setVulnerable(false);
    }

    // One hit of the cause on the monster, delivered by the frame loop as in a battle.
    void hit(C cause, eng::Sprite& monster) {
        ShotLists& shots = battle->shots;
        for (ShotLists::List* list : {&shots.mgProjectiles, &shots.laserBeams, &shots.chainBeams,
                                      &shots.rocketProjectiles, &shots.rocketBlasts, &shots.cannonBlasts})
            list->clear();
        switch (cause) {
            case C::Bullet:
                addShot(shots.mgProjectiles, monster);
                break;
            case C::Beam:
                addShot(shots.laserBeams, monster);
                break;
            case C::ChainBeam:
                addShot(shots.chainBeams, monster);
                break;
            case C::Rocket:
                addShot(shots.rocketProjectiles, monster);
                break;
            case C::RocketBlast:
                addShot(shots.rocketBlasts, monster, 3.0f);
                break;
            case C::CannonBlast:
                addShot(shots.cannonBlasts, monster, 3.0f);
                break;
            case C::SpecialLaser: {
                auto beam = eng::Sprite::create("shell.png");
                beam->setPosition(monster.getPosition());
                battle->layers.game->addChild(beam);
                battle->special.beam = beam;
                battle->special.firing = true;
                battle->special.on = true;
                battle->special.endTimeMs = 1e15;
                break;
            }
            case C::SpecialBlast:
                battle->special_explode(&monster);
                break;
        }
        runFrames(1);
        // The special laser burns on every frame it is out: one frame, one hit.
        if (cause == C::SpecialLaser) battle->special.beam->setPosition({-1e6f, -1e6f});
    }
};

TEST_F(BattleKillTable, EachCauseOnEachKindLosesScoresFeedsAndCountsAsItsRowSays) {
    struct Case {
        C cause;
        K kind;
        float loss;  // hit points one hit takes; -1: it dies whatever it has
        int killScore;
        int gaugeGain;
        bool countsTowardWave;
    };
    // Damages of the fixture: machine gun 1 (and so the CANNON's blast), laser 3, rocket 4.
    const Case cases[] = {
        {C::Bullet, K::Small, 1, 1, 1, true},
        {C::Bullet, K::Medium, 1, 9, 1, true},
        {C::Bullet, K::Big, 1, 9, 1, true},
        {C::Bullet, K::Ranged, 1, 9, 1, true},
        {C::Bullet, K::SmallBoss, 1, 1, 1, true},
        {C::Bullet, K::CrystalMiner, 1, 1, 1, true},
        {C::Bullet, K::CarrierBoss, 1, 9, 1, true},
        {C::Beam, K::Small, 3, 1, 1, true},
        {C::Beam, K::Medium, 3, 9, 1, true},
        {C::Beam, K::Big, 3, 9, 1, true},
        {C::Beam, K::Ranged, 3, 9, 1, true},
        {C::Beam, K::SmallBoss, 3, 1, 1, true},
        {C::Beam, K::CrystalMiner, 3, 1, 1, true},
        {C::Beam, K::CarrierBoss, 3, 9, 1, true},
        {C::ChainBeam, K::Medium, 3, 9, 1, true},
        {C::ChainBeam, K::Big, 3, 9, 1, true},
        {C::ChainBeam, K::Ranged, 3, 9, 1, true},
        {C::ChainBeam, K::SmallBoss, 3, 1, 1, true},
        {C::Rocket, K::CarrierBoss, 4, 9, 4, true},
        {C::SpecialLaser, K::Medium, 2, 9, 0, true},
        {C::SpecialLaser, K::Big, 2, 9, 0, true},
        {C::SpecialLaser, K::Ranged, 2, 9, 0, true},
        {C::SpecialLaser, K::SmallBoss, 2, 1, 0, true},
        {C::SpecialLaser, K::CrystalMiner, 2, 1, 0, true},
        {C::RocketBlast, K::Small, 4, 1, 1, true},
        {C::RocketBlast, K::Medium, 4, 3, 1, true},
        {C::RocketBlast, K::Big, 4, 5, 1, true},
        {C::RocketBlast, K::Ranged, 4, 3, 1, true},
        {C::RocketBlast, K::SmallBoss, 4, 3, 1, true},
        {C::RocketBlast, K::CrystalMiner, 4, 1, 1, true},
        {C::CannonBlast, K::Small, 1, 1, 1, true},
        {C::CannonBlast, K::Medium, 1, 3, 1, true},
        {C::CannonBlast, K::Big, 1, 5, 1, true},
        {C::CannonBlast, K::Ranged, 1, 3, 1, true},
        {C::CannonBlast, K::SmallBoss, 1, 3, 1, true},
        {C::SpecialBlast, K::Small, -1, 1, 0, false},
        {C::SpecialBlast, K::Medium, -1, 5, 0, false},
        {C::SpecialBlast, K::Big, -1, 5, 0, false},
        {C::SpecialBlast, K::Ranged, -1, 3, 0, false},
        {C::SpecialBlast, K::SmallBoss, -1, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cause " << static_cast<int>(c.cause) << " on " << monsterKindKey(c.kind));
        openZoneTwo();
        eng::Sprite* monster = addMonster(c.kind, kAside);
        ASSERT_NE(monster, nullptr);
        const auto held = keep(monster);
        // The carrier's own pass runs during its boss fight.
        if (c.kind == K::CarrierBoss) battle->progress.bossFightActive = true;
        float& hp = hitPoints(c.kind, monster);
        int charge = battle->special.charge;
        if (c.loss > 0) {
            hp = 100;
            hit(c.cause, *monster);
            EXPECT_FLOAT_EQ(hp, 100 - c.loss);
            EXPECT_EQ(battle->special.charge - charge, c.gaugeGain);
            charge = battle->special.charge;
        }
        if (c.loss > 0) hp = 1;
        const int score = battle->progress.runScore;
        const int waveKills = battle->progress.waveKillCount;
        const int killed = battle->battleMonsters.kind(c.kind).killed;
        hit(c.cause, *monster);
        EXPECT_LT(hp, 1);
        EXPECT_EQ(battle->battleMonsters.kind(c.kind).killed, killed + 1);
        EXPECT_EQ(battle->progress.runScore - score, c.killScore);
        EXPECT_EQ(battle->progress.waveKillCount - waveKills, c.countsTowardWave ? 1 : 0);
        EXPECT_EQ(battle->special.charge - charge, c.gaugeGain);
    }
}

TEST_F(BattleKillTable, ACauseLeavesTheKindsOutsideItsRowAlone) {
    struct Case {
        C cause;
        K kind;
    };
    const Case cases[] = {{C::ChainBeam, K::CrystalMiner},    {C::ChainBeam, K::CarrierBoss},
                          {C::CannonBlast, K::CrystalMiner},  {C::RocketBlast, K::CarrierBoss},
                          {C::SpecialBlast, K::CrystalMiner}, {C::SpecialBlast, K::CarrierBoss}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cause " << static_cast<int>(c.cause) << " on " << monsterKindKey(c.kind));
        openZoneTwo();
        eng::Sprite* monster = addMonster(c.kind, kAside);
        ASSERT_NE(monster, nullptr);
        if (c.kind == K::CarrierBoss) battle->progress.bossFightActive = true;
        float& hp = hitPoints(c.kind, monster);
        hp = 1;
        const int score = battle->progress.runScore;
        hit(c.cause, *monster);
        EXPECT_EQ(hp, 1);
        EXPECT_EQ(battle->progress.runScore, score);
    }
}

TEST_F(BattleKillTable, BlastKillsDrawTheirDropsOneInTenFromAFixedSeed) {
    struct Case {
        C cause;
        std::size_t crystals;
        int parts;
    };
    // 200 small monsters killed by one blast each. A rocket blast draws a crystal only; a cannon
    // blast a crystal and then a part. The counts are those of seed 7 at one chance in ten.
    constexpr int kKills = 200;
    for (const Case c : {Case{C::RocketBlast, 23, 0}, Case{C::CannonBlast, 11, 18}}) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        openZoneTwo();
        std::vector<eng::Sprite*> monsters;
        for (int i = 0; i < kKills; ++i) monsters.push_back(addMonster(K::Small, kAside));
        const std::size_t crystals = battle->drops.killCrystals.size();
        const int parts = battle->drops.partCount;
        const int score = battle->progress.runScore;
        eng::globalRandom().seed(7);
        const HitTarget small = *battle->hits->table().target(c.cause, K::Small);
        for (eng::Sprite* monster : monsters) {
            ShotLists::List& list =
                c.cause == C::RocketBlast ? battle->shots.rocketBlasts : battle->shots.cannonBlasts;
            eng::Sprite* marker = addShot(list, *monster, 3.0f);
            if (c.cause == C::RocketBlast)
                battle->AoeAfterEffect(*marker, small);
            else
                battle->cannonAOE(*marker, small);
        }
        EXPECT_EQ(battle->progress.runScore - score, kKills);
        EXPECT_EQ(battle->drops.killCrystals.size() - crystals, c.crystals);
        EXPECT_EQ(battle->drops.partCount - parts, c.parts);
    }
}

}  // namespace
