// Switching weapons from the panel: what changes, what comes back, and the panel going away.
#include <gtest/gtest.h>

#include "weapons_fixture.h"

namespace {

// Everything a switch touches, as the player sees it.
struct SwitchView {
    // The order of these members matters: view() fills them by position, so a member added or
    // moved here has to be added or moved there as well.
    int weaponInUse;
    std::string mainLabel, secondaryLabel, mainIcon, secondaryIcon, turret;
    float mainIconScale, secondaryIconScale;
    eng::Vec2 mainIconAt, secondaryIconAt, highlightAt;
    eng::Color3B label1Colour, label2Colour;
    int slot1Ammo, slot2Ammo;
    // Compares every member, the floats exactly. That works because a switch back should set the
    // same values again, not arrive near them.
    bool operator==(const SwitchView&) const = default;
};

// Adds two readings to the weapons fixture: a picture of everything a switch changes, to compare
// before and after, and a count of the clicks heard.
class WeaponSwitch : public WeaponsFixture {
protected:
    SwitchView view() const {
        const HudNodes& h = battle->hud;
        const WeaponSwitchPanel& p = battle->weaponPanel;
        return {battle->weapons.weaponInUse,
                h.mainAmmoLabel->getString(),
                h.secondaryAmmoLabel->getString(),
                frameOf(*h.mainWeaponIcon),
                frameOf(*h.secondaryWeaponIcon),
                frameOf(*battle->pod.turret),
                h.mainWeaponIcon->getScaleX(),
                h.secondaryWeaponIcon->getScaleX(),
                h.mainWeaponIcon->getPosition(),
                h.secondaryWeaponIcon->getPosition(),
                p.highlight->getPosition(),
                p.label1->getColor(),
                p.label2->getColor(),
                battle->weapons.slot1Ammo,
                battle->weapons.slot2Ammo};
    }
    // Counts over the whole test, because the recorded effects are kept when openWith starts
    // another battle. A comparison adds 1 when true and 0 when false.
    int buttonSounds() const {
        int n = 0;
        for (const auto& e : audio.effects()) n += e.name == "button.wav";
        return n;
    }
};

TEST_F(WeaponSwitch, ThereAndBackRestoresEverything) {
    // One weapon is enhanced and the other plain, so their icon scales differ. A scale that stayed
    // with its place on the screen, instead of moving with the weapon, would show.
    openWith({.equip1 = 1, .variant1 = 2, .equip2 = 3, .variant2 = 0});
    battle->weapons.slot1Ammo = 37;  // a count the labels have not shown yet
    // Without this the first view would hold the old text, and coming back, which writes the label
    // anew from the count, could not equal it.
    battle->hud.mainAmmoLabel->setString("Ammo: 37");
    const SwitchView start = view();

    battle->switchWeaponInGame();
    const SwitchView other = view();
    EXPECT_EQ(other.weaponInUse, 3);
    // The main label belongs to the weapon in use, so the two counts trade places: the full 25 of
    // slot 2 moves up and the 37 of slot 1 moves down.
    EXPECT_EQ(other.mainLabel, "Ammo: 25");
    EXPECT_EQ(other.secondaryLabel, "Ammo: 37");
    EXPECT_EQ(other.mainIcon, "weap_rocket.png");
    EXPECT_EQ(other.secondaryIcon, "weap_machinegun_2.png");
    EXPECT_EQ(other.turret, "weap_rocket.png");
    EXPECT_FLOAT_EQ(other.mainIconScale, 2.0f);       // plain weapon: the screen scale
    EXPECT_FLOAT_EQ(other.secondaryIconScale, 0.4f);  // enhanced: 0.2 x
    EXPECT_EQ(other.label1Colour, (eng::Color3B{253, 192, 130}));
    EXPECT_EQ(other.label2Colour, eng::colors::green);
    // One button height below the top edge of the window, which is where the second button begins.
    EXPECT_EQ(other.highlightAt,
              eng::Vec2(960, 640 - battle->weaponPanel.button1->getBoundingBox().size.height));
    // The damage of the new weapon is copied when it comes into use, as it is for slot 1 at
    // set-up.
    EXPECT_EQ(battle->weapons.rocketDamage, 10);

    battle->switchWeaponInGame();
    EXPECT_EQ(view(), start);
    // The second round trip catches changes that build up, such as a scale multiplied on each
    // switch instead of set.
    battle->switchWeaponInGame();
    EXPECT_EQ(view(), other);
    battle->switchWeaponInGame();
    EXPECT_EQ(view(), start);
    EXPECT_EQ(buttonSounds(), 4);
}

TEST_F(WeaponSwitch, TheCoolDownAndTheSalvoSurviveASwitch) {
    openWith({.equip1 = 3, .variant1 = 1, .equip2 = 1});
    addMonster(MonsterKindId::Small, {0.3f, 0});
    ASSERT_TRUE(targetOnce());
    ASSERT_TRUE(targetOnce());
    const double due = battle->weapons.nextFireTime;
    battle->switchWeaponInGame();
    battle->switchWeaponInGame();
    // If a switch cleared this time, switching twice would be a way round the wait between shots.
    // The salvo count likewise stays where two shots left it.
    EXPECT_EQ(battle->weapons.nextFireTime, due);
    EXPECT_EQ(battle->weapons.mlrsSalvoCount, 3);
}

TEST_F(WeaponSwitch, ThePanelButtonSwitchesAndWithSlotTwoEmptyOnlyClicks) {
    openWith({.equip1 = 1, .equip2 = 2});
    // Both buttons show the same picture; a press finds the first, slot 1's, and either switches.
    eng::MenuItem* found = findItem("weaponSwitchPanel.png");
    // Compares the pointers, since picture and name are the same for both buttons.
    EXPECT_EQ(found, battle->weaponPanel.button1.get());
    ASSERT_TRUE(press("weaponSwitchPanel.png"));
    EXPECT_EQ(battle->weapons.weaponInUse, 2);
    EXPECT_EQ(buttonSounds(), 1);

    openWith({.equip1 = 1, .equip2 = 0});
    const SwitchView start = view();
    ASSERT_TRUE(press("weaponSwitchPanel.png"));
    // An empty slot 2 is not a weapon to switch to, so nothing in the view may change. The click
    // is still heard: one from the first battle and one here make two.
    EXPECT_EQ(view(), start);
    EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(WeaponSwitch, HiddenPanelTakesNoTaps) {
    openWith({.equip1 = 1, .equip2 = 2});
    battle->setVisibleWeaponSwitchHUD(false);
    const WeaponSwitchPanel& p = battle->weaponPanel;
    for (const eng::Node* n :
         {static_cast<const eng::Node*>(p.icon1.get()), static_cast<const eng::Node*>(p.icon2.get()),
          static_cast<const eng::Node*>(p.label1.get()), static_cast<const eng::Node*>(p.label2.get()),
          static_cast<const eng::Node*>(p.highlight.get()), static_cast<const eng::Node*>(p.button1.get()),
          static_cast<const eng::Node*>(p.button2.get())})
        EXPECT_FALSE(n->isVisible());
    // The menu is switched off along with the pictures, so neither a press by name nor a tap on
    // the spot reaches a button.
    EXPECT_FALSE(p.menu->isEnabled());
    EXPECT_FALSE(press("weaponSwitchPanel.png"));
    // A tap where the panel was does not switch either.
    const eng::Rect box = p.button1->getWorldBoundingBox();
    tap(box.midX(), box.midY());
    runFrames(1);
    EXPECT_EQ(battle->weapons.weaponInUse, 1);
}

}  // namespace

namespace {

// The switch key stands for a tap on the panel: it switches while the panel takes taps, and
// not once the panel has gone away.
TEST_F(WeaponSwitch, TheSwitchKeyWorksOnlyWhileThePanelDoes) {
    openWith({.equip1 = 1, .variant1 = 0, .equip2 = 3, .variant2 = 0});
    // Each key makes one switch, so the weapon goes from 1 to 3, back to 1 and to 3 again. That is
    // why the check asks for a change and not for a certain weapon.
    for (eng::Key key : {eng::Key::Tab, eng::Key::Q, eng::Key::PadY}) {
        const int before = battle->weapons.weaponInUse;
        director->keyDown(key);
        director->keyUp(key);
        // The key's effect is looked at after a frame has run, here and in the hidden case, so
        // both get the same chance to switch.
        runFrames(1);
        EXPECT_NE(battle->weapons.weaponInUse, before) << static_cast<int>(key);
    }
    battle->setVisibleWeaponSwitchHUD(false);
    // Read again after the loop, because the three switches left slot 2's weapon in use.
    const int before = battle->weapons.weaponInUse;
    director->keyDown(eng::Key::Tab);
    director->keyUp(eng::Key::Tab);
    runFrames(1);
    EXPECT_EQ(battle->weapons.weaponInUse, before);
}

}  // namespace
