// The shots themselves: where they fly, what they leave behind and how often they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/resources/resources.h"
#include "weapons_fixture.h"

namespace {

class Shots : public WeaponsFixture {
protected:
    int effectsNamed(const std::string& name) const {
        return static_cast<int>(std::count_if(audio.effects().begin(), audio.effects().end(),
                                              [&](const eng::PlayedEffect& e) { return e.name == name; }));
    }
    // Particle systems of the game layer at a point.
    int burstsAt(eng::Vec2 at) const {
        int n = 0;
        for (const auto& child : battle->layers.game->getChildren())
            if (std::string(child->typeName()) == "ParticleSystem" &&
                child->getPosition().distance(at) < 0.01f)
                ++n;
        return n;
    }
};

TEST_F(Shots, ABulletFliesToWhereItsTargetWas) {
    openWith({.equip1 = 1});
    eng::Sprite* monster = addMonster(MonsterKindId::Small, {0.6f, 0.2f});
    const eng::Vec2 aimedAt = monster->getPosition();
    ASSERT_TRUE(targetOnce());
    ASSERT_EQ(battle->shots.mgProjectiles.size(), 1u);
    std::shared_ptr<eng::Sprite> bullet = battle->shots.mgProjectiles.front();
    EXPECT_EQ(bullet->getPosition(), battle->pod.turret->getPosition());
    EXPECT_EQ(effectsNamed("weaponmachingun.wav"), 1);
    monster->setPosition(aimedAt + eng::Vec2{-300, 200});  // it moves away at once

    const float flight = battle->pod.turret->getPosition().distance(aimedAt) / 800.0f;
    runSeconds(flight + 0.05);
    EXPECT_EQ(bullet->getPosition(), aimedAt);
    EXPECT_TRUE(battle->shots.mgProjectiles.empty());
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(burstsAt(aimedAt), 1);  // the hit effect, where the monster was
}

TEST_F(Shots, ACannonShellLeavesAShortBlastMarker) {
    openWith({.equip1 = 1, .variant1 = 2});
    eng::Sprite* monster = addMonster(MonsterKindId::Medium, {0.3f, 0});
    ASSERT_TRUE(targetOnce());
    const int shellTag = battle->shots.mgProjectiles.front()->getTag();
    EXPECT_FLOAT_EQ(battle->shots.mgProjectiles.front()->getScaleY(), 3.0f);
    runSeconds(battle->pod.turret->getPosition().distance(monster->getPosition()) / 500.0 + 0.02);
    ASSERT_EQ(battle->shots.cannonBlasts.size(), 1u);
    const auto& marker = battle->shots.cannonBlasts.front();
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getTag(), shellTag + 1);
    EXPECT_FLOAT_EQ(marker->getScaleX(), 0.5f);
    EXPECT_EQ(marker->getPosition(), monster->getPosition());
    runSeconds(0.1);
    EXPECT_TRUE(battle->shots.cannonBlasts.empty());
}

TEST_F(Shots, FireIntervalsFollowTheRanks) {
    struct Case {
        Loadout loadout;
        float interval;
    };
    const Case cases[] = {
        {{.equip1 = 1, .variant1 = 0, .mgRank = 0}, 400},
        {{.equip1 = 1, .variant1 = 1, .mgRank = 19}, 106},
        {{.equip1 = 1, .variant1 = 2, .mgRank = 10}, 480},
        {{.equip1 = 2, .variant1 = 2, .laserRank = 19}, 610},
        {{.equip1 = 3, .variant1 = 0, .rocketRank = 5}, 1750},
        {{.equip1 = 3, .variant1 = 2, .rocketRank = 0}, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        openWith(c.loadout);
        addMonster(MonsterKindId::Small, {0.3f, 0});
        ASSERT_TRUE(targetOnce());
        EXPECT_FLOAT_EQ(battle->weapons.fireInterval, c.interval);
        EXPECT_DOUBLE_EQ(battle->weapons.nextFireTime, battle->clock.nowMs + c.interval);
    }
}

TEST_F(Shots, MlrsFiresSalvosOfEight) {
    openWith({.equip1 = 3, .variant1 = 1, .rocketRank = 3});
    addMonster(MonsterKindId::Big, {0.3f, 0});
    std::vector<double> gaps;
    double last = 0;
    for (int shot = 1; shot <= 17; ++shot) {
        ASSERT_TRUE(targetOnce()) << shot;
        if (shot > 1) gaps.push_back(battle->clock.nowMs - last);
        last = battle->clock.nowMs;
        EXPECT_FLOAT_EQ(battle->weapons.rocketSpeed, 1000);
    }
    // Every gap is the interval set by the shot before it, plus the 1 ms the helper waits.
    std::vector<double> expected;
    for (int salvo = 0; salvo < 2; ++salvo) {
        expected.insert(expected.end(), 7, 101);
        expected.push_back(1771);
    }
    EXPECT_EQ(gaps, expected);
    EXPECT_EQ(battle->weapons.mlrsSalvoCount, 2);
    EXPECT_EQ(battle->weapons.slot1Ammo, 60 - 17);
}

TEST_F(Shots, ANormalLaserSpansTurretToTargetAndPrismLeavesAMarkerThere) {
    openWith({.equip1 = 2, .variant1 = 1});
    eng::Sprite* monster = addMonster(MonsterKindId::Medium, {0.5f, 0});
    ASSERT_TRUE(targetOnce());
    ASSERT_EQ(battle->shots.laserBeams.size(), 1u);
    const auto beam = battle->shots.laserBeams.front();
    const eng::Vec2 turret = battle->pod.turret->getPosition();
    EXPECT_NEAR(beam->getBoundingBox().size.width, turret.distance(monster->getPosition()), 0.5f);
    EXPECT_EQ(beam->getPosition(), (turret + monster->getPosition()) * 0.5f);
    EXPECT_EQ(effectsNamed("weaponlaser.wav"), 1);
    EXPECT_EQ(battle->weapons.slot1Ammo, 39);
    runSeconds(0.12);
    ASSERT_EQ(battle->shots.laserBlasts.size(), 1u);
    EXPECT_EQ(battle->shots.laserBlasts.front()->getPosition(), monster->getPosition());
    runSeconds(0.3);
    EXPECT_TRUE(battle->shots.laserBeams.empty());
    EXPECT_TRUE(battle->shots.laserBlasts.empty());
}

TEST_F(Shots, APrismMarkerChainsToOneNewMonsterOfAKindAFrame) {
    openWith({.equip1 = 2, .variant1 = 1});
    eng::Sprite* a = addMonster(MonsterKindId::Small, {0.5f, 0});
    addMonster(MonsterKindId::Small, {0.5f, 0.05f});
    addMonster(MonsterKindId::Big, {0.5f, -0.05f});
    battle->releaseLaserDiameter(a);
    const int ammo = battle->weapons.slot1Ammo;
    const double due = battle->weapons.nextFireTime;
    // A monster the marker examined is hit by its chain beam in the same frame, which leaves the
    // beam's tag behind: either way it is not -1 any more.
    auto examined = [](const MonsterKind& kind) {
        std::vector<bool> seen;
        for (int tag : kind.lastHitBy) seen.push_back(tag != -1);
        return seen;
    };
    battle->update(0);  // the frame loop's PRISM pass (the battle is not running: no targeting)
    EXPECT_EQ(battle->shots.chainBeams.size(), 2u);  // one small, one big
    EXPECT_EQ(examined(battle->smallMonsters), (std::vector<bool>{true, false}));
    EXPECT_EQ(examined(battle->bigMonsters), (std::vector<bool>{true}));
    // Later frames: still at most one beam a kind a frame (the chain beam's own tag unmarks the
    // monster it hit, so the marker may take it again).
    for (int frame = 0; frame < 3; ++frame) {
        const size_t beams = battle->shots.chainBeams.size();
        battle->update(0);
        EXPECT_LE(battle->shots.chainBeams.size(), beams + 2);
    }
    // Chain beams cost nothing and leave the cool-down alone.
    EXPECT_EQ(battle->weapons.slot1Ammo, ammo);
    EXPECT_EQ(battle->weapons.nextFireTime, due);
    // Once its action has ended the marker starts no more beams.
    runSeconds(0.2);
    EXPECT_TRUE(battle->shots.laserBlasts.empty());
    EXPECT_TRUE(battle->shots.chainBeams.empty());
}

TEST_F(Shots, APrismMarkerThatMissesItsFirstMonsterStillMarksIt) {
    openWith({.equip1 = 2, .variant1 = 1});
    eng::Sprite* far = addMonster(MonsterKindId::Medium, {0.9f, 0});
    eng::Sprite* near = addMonster(MonsterKindId::Medium, {0.0f, 0});
    battle->releaseLaserDiameter(near);
    battle->shots.laserBlasts.front()->setScale(0.01f);  // reaches nothing but the near one
    far->setPosition(far->getPosition() + eng::Vec2{2000, 0});
    battle->update(0);
    EXPECT_TRUE(battle->shots.chainBeams.empty());  // the far one was examined and missed
    battle->update(0);
    EXPECT_EQ(battle->shots.chainBeams.size(), 1u);
}

TEST_F(Shots, RocketsExplodeWhereTheyLandAndLeaveTheirBlast) {
    struct Case {
        int variant;
        float markerScale;  // rocketBlastScale x the screen scale
        double life;
    };
    for (const Case c : {Case{0, 0.8f * 2, 0.3}, Case{1, 0.25f * 2, 0.1}, Case{2, 1.2f * 2, 0.3}}) {
        SCOPED_TRACE(c.variant);
        openWith({.equip1 = 3, .variant1 = c.variant});
        eng::Sprite* monster = addMonster(MonsterKindId::Big, {0.4f, 0});
        const int explosions = effectsNamed("rocketexplode.wav");
        ASSERT_TRUE(targetOnce());
        ASSERT_EQ(battle->shots.rocketProjectiles.size(), 1u);
        EXPECT_EQ(effectsNamed("rocketexplode.wav"), explosions);  // no sound at launch
        const float speed = c.variant == 1 ? 1000.0f : 400.0f;
        runSeconds(battle->pod.turret->getPosition().distance(monster->getPosition()) / speed + 0.02);
        EXPECT_TRUE(battle->shots.rocketProjectiles.empty());
        EXPECT_EQ(effectsNamed("rocketexplode.wav"), explosions + 1);
        ASSERT_EQ(battle->shots.rocketBlasts.size(), 1u);
        EXPECT_FLOAT_EQ(battle->shots.rocketBlasts.front()->getScaleX(), c.markerScale);
        runSeconds(c.life + 0.02);
        EXPECT_TRUE(battle->shots.rocketBlasts.empty());
    }
}

TEST_F(Shots, EveryVariantFindsItsArt) {
    for (int weapon = 1; weapon <= 3; ++weapon) {
        for (int variant = 0; variant <= 2; ++variant) {
            SCOPED_TRACE(testing::Message() << weapon << "/" << variant);
            openWith({.equip1 = weapon, .variant1 = variant});
            // Tough enough to outlive three shots of anything.
            addMonster(MonsterKindId::Small, {0.4f, 0}, 1000);
            addMonster(MonsterKindId::Medium, {0.45f, 0}, 1000);
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(targetOnce());
                runSeconds(0.5);
                battle->update(0);
            }
            for (const std::string& name : eng::resources().missingNames()) ADD_FAILURE() << name;
        }
    }
}

}  // namespace
