// The weapons a battle starts with: slot capacities by pod version, the weapon in use on the
// turret, the damages of the stored ranks, and the ammunition display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/battle/special/special_laser_state.h"
#include "weapons_fixture.h"

namespace {

// Opens no battle of its own, since each test needs a different loadout and the values under test
// are fixed while the battle is being set up.
class WeaponSetup : public WeaponsFixture {};

TEST_F(WeaponSetup, CapacityGrowsByAQuarterPerPodVersion) {
    struct Case {
        int podVersion;
        int slot1;  // MG, base 100
        int slot2;  // MLRS, base 60
    };
    // A stored version past the last is read as the last, 4.
    for (const Case c : {Case{1, 100, 60}, Case{3, 150, 90}, Case{4, 175, 105}, Case{5, 175, 105}}) {
        SCOPED_TRACE(c.podVersion);
        openWith({.equip1 = 1, .equip2 = 3, .variant2 = 1, .podVersion = c.podVersion});
        const WeaponState& w = battle->weapons;
        EXPECT_EQ(w.slot1.capacity, c.slot1);
        EXPECT_EQ(w.slot1Ammo, c.slot1);
        EXPECT_EQ(w.slot2.capacity, c.slot2);
        EXPECT_EQ(w.slot2Ammo, c.slot2);
        EXPECT_EQ(w.totalAmmo, c.slot1 + c.slot2);
        EXPECT_EQ(battle->hud.mainAmmoLabel->getString(), "Ammo: " + std::to_string(c.slot1));
        EXPECT_EQ(battle->hud.secondaryAmmoLabel->getString(), "Ammo: " + std::to_string(c.slot2));
    }
}

TEST_F(WeaponSetup, SlotOneWeaponTakesTheTurretAndTheMainIcon) {
    // The two ranks differ on purpose: variant 2 of weapon 3 sits in the rocket family, but its
    // damage must come from rank 19 and not from rank 7.
    openWith({.equip1 = 3, .variant1 = 2, .equip2 = 1, .variant2 = 1, .mgRank = 19, .rocketRank = 7});
    const WeaponState& w = battle->weapons;
    EXPECT_EQ(w.weaponInUse, 3);
    EXPECT_EQ(w.turretFrameName, "weap_rocket_2.png");
    EXPECT_EQ(frameOf(*battle->pod.turret), "weap_rocket_2.png");
    EXPECT_EQ(frameOf(*battle->hud.mainWeaponIcon), "weap_rocket_2.png");
    EXPECT_EQ(frameOf(*battle->hud.secondaryWeaponIcon), "weap_machinegun_1.png");
    // NUCLEAR grows with the machine-gun rank; its blast values come with it.
    EXPECT_EQ(w.rocketDamage, 39);
    EXPECT_FLOAT_EQ(w.rocketBlastScale, 1.2f);
    EXPECT_FLOAT_EQ(w.rocketEffectScale, 0.4f);
    // Only the family that became the weapon in use has its damage copied.
    EXPECT_EQ(w.mgDamage, 0);
    // The whole table is filled, also for weapons that are not in use. Its last entry, 39, matches
    // the rocketDamage above.
    const std::array<int, 9> atRank19{8, 8, 12, 3, 3, 12, 17, 10, 39};
    EXPECT_EQ(w.variantDamageTable, atRank19);
    EXPECT_EQ(w.slot1Ammo, 10);
    EXPECT_EQ(w.slot2Ammo, 200);
}

TEST_F(WeaponSetup, PanelShowsBothSlotsWithTheFirstActive) {
    openWith({.equip1 = 1, .variant1 = 0, .equip2 = 2, .variant2 = 1});
    const WeaponSwitchPanel& p = battle->weaponPanel;
    EXPECT_EQ(p.label1->getString(), "MG");
    EXPECT_EQ(p.label2->getString(), "PRISM");
    // Green marks the slot in use; the other label keeps the panel's plain colour.
    EXPECT_EQ(p.label1->getColor(), eng::colors::green);
    EXPECT_EQ(p.label2->getColor(), (eng::Color3B{253, 192, 130}));
    EXPECT_EQ(frameOf(*p.icon1), "weap_machinegun.png");
    EXPECT_EQ(frameOf(*p.icon2), "weap_laser_1.png");
    EXPECT_FLOAT_EQ(p.icon1->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(p.icon2->getScaleX(), 1.0f);  // enhanced: half the screen scale
    EXPECT_EQ(p.highlight->getPosition(), p.button1->getPosition());
    // The first button fills the top right corner of the 960 by 640 window, and the second hangs
    // directly below it with no gap.
    EXPECT_EQ(p.button1->getWorldBoundingBox().maxX(), 960);
    EXPECT_EQ(p.button1->getWorldBoundingBox().maxY(), 640);
    EXPECT_FLOAT_EQ(p.button2->getWorldBoundingBox().maxY(), p.button1->getWorldBoundingBox().minY());
    // The weapons hint sits under the panel.
    EXPECT_LE(battle->hints.weapons->getWorldBoundingBox().maxY(),
              p.button1->getWorldBoundingBox().minY() + 1);
}

TEST_F(WeaponSetup, EmptySlotTwoLeavesItsPanelPartHidden) {
    openWith({.equip1 = 2, .equip2 = 0});
    EXPECT_FALSE(battle->weaponPanel.icon2->isVisible());
    EXPECT_FALSE(battle->weaponPanel.label2->isVisible());
    EXPECT_EQ(battle->weapons.slot2Ammo, 0);
    // Weapon 2 is in use, so here it is the laser damage that gets copied at set-up.
    EXPECT_EQ(battle->weapons.laserDamage, 3);
}

// A hand-edited weapon id past the table is read as its last weapon, the rocket launcher, and one
// below it as none.
TEST_F(WeaponSetup, AStoredWeaponPastTheTableIsReadIntoIt) {
    openWith({.equip1 = 7, .equip2 = 0});
    EXPECT_EQ(battle->weapons.equip1, 3);
    EXPECT_EQ(battle->weapons.slot1Ammo, 25);
    EXPECT_EQ(battle->weapons.turretFrameName, "weap_rocket.png");
    openWith({.equip1 = 2147483647, .equip2 = -2147483647 - 1});
    EXPECT_EQ(battle->weapons.equip1, 3);
    EXPECT_EQ(battle->weapons.equip2, 0);
    EXPECT_EQ(battle->weapons.slot2Ammo, 0);
}

TEST_F(WeaponSetup, SpecialLaserBeamFollowsThePodVersion) {
    openWith({.podVersion = 2});
    const auto& beam = battle->special.beam;
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->isVisible());
    EXPECT_EQ(beam->getPosition(), pod().getPosition());
    // 0.55 of the window's diagonal, from the pod.
    const float reach = 0.55f * std::hypot(960.0f, 640.0f);
    // The diagonal is about 1153.8, so the beam is about 634.6 long. Half a unit of tolerance
    // allows for scaling the picture to that length.
    EXPECT_NEAR(beam->getBoundingBox().size.width, reach, 0.5f);
    // A set drops repeats, so six frames of a loop of three pictures leave three names; a picture
    // of another pod version would add a fourth. The animation runs although the beam is hidden.
    std::set<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        runFrames(1);
        frames.insert(frameOf(*beam));
    }
    EXPECT_EQ(frames, (std::set<std::string>{"projectile_laser_2_1.png", "projectile_laser_2_2.png",
                                             "projectile_laser_2_3.png"}));
}

}  // namespace
