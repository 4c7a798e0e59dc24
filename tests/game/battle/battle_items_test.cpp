// Items and the battle shop: buying with stored crystals, the item buttons, the refill and the bomb.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/battle/battle_style.h"
#include "game/battle/items/item_state.h"
#include "game/progress/progress_keys.h"
#include "support/node_queries.h"

namespace {

// These tests drive the battle's items through the store and the on-screen buttons, then read the
// same result back from the stored counts, the item slots, the labels and the recorded sounds.
// Stored values go in before the battle opens, because the battle builds its shop and slots from
// them. Purchases belong to the time before the first tap and item use to the time after it, so a
// test that uses an item calls startByTap first. Kind 1 is the ammo refill, stored under "item2",
// and kind 2 is the bomb, stored under "item3".
class BattleItemsTest : public BattleFixture {
protected:
    // A battle after the first tutorial, so it has its shop and item buttons.
    void openTutoredBattle(int crystals, int ammoItems = 0, int bombs = 0) {
        // The flag and the counts must be stored before openBattle, which reads them to decide
        // whether there are items and how many. Taking the effect names afterwards empties the
        // recorder, so a test's first effects() call holds only the sounds of its own presses.
        store->setBool("tutorial1", true);
        store->setInteger("crystals", crystals);
        store->setInteger("item2", ammoItems);
        store->setInteger("item3", bombs);
        openBattle();
        audio.takeEffectNames();
    }
    std::vector<std::string> effects() { return audio.takeEffectNames(); }
};

// Each case checks that one press either changes everything or nothing. With 250 crystals, 150
// remain and the count becomes 1; with 99, the crystals stay at 99, the count stays at 0 and the
// item button stays hidden.
TEST_F(BattleItemsTest, APurchaseNeedsOneHundredStoredCrystals) {
    struct Case {
        int crystals;
        int kind;
        bool bought;
    } cases[] = {{100, 1, true}, {100, 2, true}, {99, 1, false},
                 {99, 2, false}, {250, 2, true}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crystals << " crystals, kind " << c.kind);
        openTutoredBattle(c.crystals);
        const std::string key = c.kind == 1 ? "item2" : "item3";
        // The slot is bound after the battle has opened, since each case opens a new battle and a
        // reference taken earlier would point into the previous one.
        ItemSlot& slot = c.kind == 1 ? battle->items.ammo : battle->items.bomb;
        ASSERT_TRUE(press(c.kind == 1 ? "buy_ammo.png" : "buy_bomb.png"));
        EXPECT_EQ(effects(), std::vector<std::string>{c.bought ? "button.wav" : "error.wav"});
        EXPECT_EQ(store->getInteger("crystals"), c.bought ? c.crystals - 100 : c.crystals);
        EXPECT_EQ(store->getInteger(key), c.bought ? 1 : 0);
        EXPECT_EQ(slot.count, c.bought ? 1 : 0);
        EXPECT_EQ(slot.countLabel->getString(), c.bought ? "1" : "0");
        EXPECT_EQ(slot.button->isVisible(), c.bought);
        EXPECT_EQ(battle->items.shopCrystalLabel->getString(),
                  std::to_string(c.bought ? c.crystals - 100 : c.crystals));
        const eng::Color3B labelColour = battle->items.shopCrystalLabel->getColor();
        // The label must be red exactly when the purchase was refused, so a successful purchase
        // that flashed red would fail here too.
        EXPECT_EQ(labelColour == eng::colors::red, !c.bought);
        if (!c.bought) {
            EXPECT_EQ(battle->items.shopCrystalIcon->getColor(), eng::colors::red);
            // The refusal colour is temporary: after 1.1 seconds the label is back to the text
            // colour and the icon to white, its untinted state.
            runSeconds(1.1);
            EXPECT_EQ(battle->items.shopCrystalLabel->getColor(), battle_style::kTextColour);
            EXPECT_EQ(battle->items.shopCrystalIcon->getColor(), eng::colors::white);
        }
    }
}

TEST_F(BattleItemsTest, TheLastHundredBuysOneAndTheNextTryIsRefused) {
    openTutoredBattle(100);
    ASSERT_TRUE(press("buy_bomb.png"));
    EXPECT_EQ(store->getInteger("crystals"), 0);
    // The second press must still reach the button although no crystals are left. The refusal
    // comes from the purchase itself, which plays the error sound and leaves both the 0 crystals
    // and the one bomb as they were.
    ASSERT_TRUE(press("buy_bomb.png"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"button.wav", "error.wav"}));
    EXPECT_EQ(store->getInteger("crystals"), 0);
    EXPECT_EQ(store->getInteger("item3"), 1);
}

TEST_F(BattleItemsTest, ItemButtonsWaitForTheBattleAndTheShopClosesWhenItStarts) {
    openTutoredBattle(500, 2, 0);
    EXPECT_TRUE(battle->items.ammo.button->isVisible());
    EXPECT_FALSE(battle->items.bomb.button->isVisible()) << "no bombs carried";
    // The ammo button is already visible here, so being shown and being usable are separate
    // states. The press on the next line must fail and leave the count at 2.
    EXPECT_EQ(findItem("ammo_item.png"), nullptr) << "not usable before the battle starts";
    EXPECT_FALSE(press("ammo_item.png"));
    EXPECT_EQ(battle->items.ammo.count, 2);

    startByTap();
    EXPECT_NE(findItem("ammo_item.png"), nullptr);
    EXPECT_EQ(findItem("buy_ammo.png"), nullptr);
    EXPECT_EQ(findItem("buy_bomb.png"), nullptr);
    // Hiding the shop is not enough: the button is disabled as well, so that it cannot take a
    // press once the battle runs.
    EXPECT_FALSE(battle->items.buyAmmoButton->isEnabled());
    EXPECT_FALSE(battle->items.shopCrystalLabel->isVisible());
    EXPECT_FALSE(battle->items.shopCrystalIcon->isVisible());
    // The special prompt sits above the item buttons.
    EXPECT_GT(battle->hud.specialPrompt->getPositionY(),
              battle->items.ammo.button->getBoundingBox().size.height);
}

TEST_F(BattleItemsTest, UsingTheLastItemHidesItsButtonAndAPurchaseBringsItBack) {
    openTutoredBattle(100, 0, 1);
    startByTap();
    ASSERT_TRUE(press("bomb_test.png"));
    // Slot, store and label must all drop to 0 at the moment of use, so the spent bomb is not
    // restored by a later battle reading the store.
    EXPECT_EQ(battle->items.bomb.count, 0);
    EXPECT_EQ(store->getInteger("item3"), 0);
    EXPECT_EQ(battle->items.bomb.countLabel->getString(), "0");
    EXPECT_FALSE(battle->items.bomb.button->isVisible());
    EXPECT_FALSE(battle->items.bomb.button->isEnabled());
    // A direct call goes round the hidden, disabled button and shows that useItem checks the count
    // itself. Without that check the stored count would fall to -1.
    battle->useItem(2);
    EXPECT_EQ(store->getInteger("item3"), 0) << "nothing left to use";

    // The next battle's shop sells one again.
    openTutoredBattle(100, 0, 0);
    ASSERT_TRUE(press("buy_bomb.png"));
    EXPECT_TRUE(battle->items.bomb.button->isVisible());
}

TEST_F(BattleItemsTest, NegativeStoredCountsReadAsNone) {
    // Both counts are clamped when the battle reads them: -4 and -1 each become 0, and an empty
    // slot keeps its button hidden.
    openTutoredBattle(0, -4, -1);
    EXPECT_EQ(battle->items.ammo.count, 0);
    EXPECT_EQ(battle->items.bomb.count, 0);
    EXPECT_FALSE(battle->items.ammo.button->isVisible());
}

TEST_F(BattleItemsTest, WithoutTheFirstTutorialThereAreNoItemsAndNoShop) {
    store->setInteger("crystals", 500);
    store->setInteger("item2", 3);
    // This opens the battle directly, because openTutoredBattle would set the tutorial flag whose
    // absence is tested.
    openBattle();
    EXPECT_FALSE(battle->items.active);
    EXPECT_EQ(battle->items.itemMenu, nullptr);
    EXPECT_EQ(findItem("buy_ammo.png"), nullptr);
    startByTap();
    // With no item menu built, buyItem and useItem must return without touching the store,
    // although 500 crystals and 3 refills would otherwise allow both.
    battle->buyItem(1);
    battle->useItem(1);
    EXPECT_EQ(store->getInteger("crystals"), 500);
    EXPECT_EQ(store->getInteger("item2"), 3);
}

// The refill adds a full capacity to what a slot still holds instead of topping it up: 30 + 40 =
// 70 and 5 + 20 = 25. The reserve goes from 0 to one capacity of each slot, 40 + 20 = 60. An empty
// second slot has capacity 0, so it stays at 0 and the reserve gets 40.
TEST_F(BattleItemsTest, TheRefillFillsEverySlotPastItsCapacityAndEndsTheWarning) {
    struct Case {
        const char* what;
        int equip2;
        int expectSlot1, expectSlot2, expectTotal;
    } cases[] = {
        {"two slots", 3, 30 + 40, 5 + 20, 40 + 20},
        {"slot 2 empty", 0, 30 + 40, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->setInteger("equip2", c.equip2);
        openTutoredBattle(0, 1, 0);
        startByTap();
        // Capacities and loads are set by hand after opening, so the expected sums do not depend
        // on the equipped weapons' own figures.
        battle->weapons.slot1.capacity = 40;
        battle->weapons.slot2.capacity = c.equip2 > 0 ? 20 : 0;
        battle->weapons.slot1Ammo = 30;
        battle->weapons.slot2Ammo = c.equip2 > 0 ? 5 : 0;
        // Low enough for the warning to fire on the next frame.
        battle->weapons.totalAmmo = 1000;
        runFrames(1);
        ASSERT_TRUE(battle->weapons.lowAmmoWarned);
        ASSERT_EQ(battle->weapons.totalAmmo, 0);
        runFrames(20);  // mid-flash
        // Sounds made up to this point are dropped, so the later check sees the refill's sound
        // alone.
        audio.takeEffectNames();

        ASSERT_TRUE(press("ammo_item.png"));
        EXPECT_EQ(battle->weapons.slot1Ammo, c.expectSlot1);
        EXPECT_EQ(battle->weapons.slot2Ammo, c.expectSlot2);
        EXPECT_EQ(battle->weapons.totalAmmo, c.expectTotal);
        EXPECT_EQ(battle->hud.mainAmmoLabel->getString(), "Ammo: " + std::to_string(c.expectSlot1));
        EXPECT_EQ(battle->hud.secondaryAmmoLabel->getString(), "Ammo: " + std::to_string(c.expectSlot2));
        EXPECT_EQ(effects(), std::vector<std::string>{"powerup.wav"});
        EXPECT_EQ(store->getInteger("item2"), 0);

        // Clearing the flag lets the warning fire again later, while the sign and the colours must
        // be put right at once because the refill interrupts a flash that is under way.
        EXPECT_FALSE(battle->weapons.lowAmmoWarned);
        EXPECT_FALSE(battle->hud.lowAmmoSign->isVisible());
        runSeconds(2);  // a blink left running would show the sign again
        EXPECT_FALSE(battle->hud.lowAmmoSign->isVisible());
        EXPECT_EQ(battle->hud.mainAmmoLabel->getColor(), battle_style::kTextColour);
        EXPECT_EQ(battle->hud.mainWeaponIcon->getColor(), eng::colors::white);
        EXPECT_EQ(battle->hud.mainWeaponIcon->getNumberOfRunningActions(), 0u);
        // The icon follows the wider label.
        EXPECT_NEAR(battle->hud.mainWeaponIcon->getPositionX(),
                    960 - 1.02f * battle->hud.mainAmmoLabel->getBoundingBox().size.width, 0.01f);
        store->setInteger("equip2", 3);
    }
}

// The main label follows the weapon in use, not slot 1. With slot 2's weapon in hand, the main
// label reads 0 + 20 = 20 and the secondary one 0 + 40 = 40.
TEST_F(BattleItemsTest, TheRefillShowsTheWeaponInUseOnTheMainLabel) {
    store->setInteger("equip2", 3);
    openTutoredBattle(0, 1, 0);
    startByTap();
    battle->weapons.slot1.capacity = 40;
    battle->weapons.slot2.capacity = 20;
    battle->weapons.slot1Ammo = 0;
    battle->weapons.slot2Ammo = 0;
    battle->weapons.weaponInUse = 3;  // slot 2's weapon
    ASSERT_TRUE(press("ammo_item.png"));
    EXPECT_EQ(battle->hud.mainAmmoLabel->getString(), "Ammo: 20");
    EXPECT_EQ(battle->hud.secondaryAmmoLabel->getString(), "Ammo: 40");
}

// Searches the game layer afresh on each call, so the same helper shows that a bomb is out and,
// later, that it is gone.
std::vector<eng::Node*> bombs(HelloWorld& battle) {
    return childrenShowing(*battle.layers.game, "bomb_split_1.png");
}

// The bomb covers one pod height in half a second, upward unless the pod is in the top fifth of
// the arena, where it goes down. After 0.25 seconds it is half a pod height away and has turned 90
// degrees per second x 0.25 = 22.5 degrees, inside the 10 to 30 allowed.
TEST_F(BattleItemsTest, TheBombFliesOnePodHeightAwaySpinningAndIsGoneWhenItLands) {
    struct Case {
        const char* what;
        float podY;  // share of the arena's height
        float direction;
    } cases[] = {{"pod low in the arena", 0.5f, 1.0f}, {"pod in the top fifth", 0.85f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openTutoredBattle(0, 0, 1);
        startByTap();
        const float arenaHeight = battle->arena.background->getBoundingBox().size.height;
        // Stopping the pod before placing it keeps it at the height the case needs, so the
        // recorded point is where the bomb starts.
        pod().getPhysicsBody()->setVelocity({0, 0});
        pod().setPosition(pod().getPositionX(), c.podY * arenaHeight);
        const eng::Vec2 from = pod().getPosition();
        const float podHeight = pod().getBoundingBox().size.height;
        ASSERT_TRUE(press("bomb_test.png"));
        ASSERT_EQ(bombs(*battle).size(), 1u);
        // The pointer is only borrowed from the layer, so nothing may read it after the second
        // wait, when the bomb has been removed.
        eng::Node* bomb = bombs(*battle)[0];
        EXPECT_FLOAT_EQ(bomb->getScaleX(), 2.0f);

        runSeconds(0.25);
        EXPECT_NEAR(bomb->getPositionX(), from.x, 0.01f);
        EXPECT_NEAR(bomb->getPositionY() - from.y, c.direction * podHeight / 2, podHeight * 0.05f);
        EXPECT_GT(std::abs(bomb->getRotation()), 10.0f) << "spins on its way";
        EXPECT_LT(std::abs(bomb->getRotation()), 30.0f) << "a full turn takes 4 s";

        // This brings the total to 0.55 seconds, just past the half-second flight.
        runSeconds(0.3);
        EXPECT_TRUE(bombs(*battle).empty()) << "it breaks up and is taken away where it lands";
        EXPECT_EQ(store->getInteger("item3"), 0);
    }
}

}  // namespace
