// The hangar: prices, where ranks and pod versions stop, refused purchases, the reset's refund,
// enhanced forms, the equipment slots, the ways out, and the book-keeping over random presses.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/input/keys.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/common/game_manager.h"
#include "game/common/hangar_prices.h"
#include "game/common/weapon_table.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "support/game_fixture.h"
#include "support/node_queries.h"

namespace {

// The colour that flashed labels such as the balance and the level after a purchase go back to.
constexpr eng::Color3B kOrange{253, 192, 130};
using Store = std::map<std::string, int>;

// What the store holds as a reader sees it: an absent key reads as 0, so writing a 0 (or the
// value already there) changes nothing.
Store readable(const eng::KeyValueStore& store) {
    Store values;
    for (const auto& e : store.entries())
        if (e.value != 0) values[e.key] = e.value;
    return values;
}

class HangarTest : public GameFixture {
protected:
    // The scale factors are set up before a hangar is created.
    void SetUp() override { CGameManager::Instance()->SetUpScaleFactors(); }

    // The values go into the store before the scene is created, so that the hangar finds them when
    // it reads its state. playAgain chooses the corner button: false gives the way back to the
    // map, true the way into the next battle.
    UpgradeMenuScene2* openHangar(const Store& stored, bool playAgain = false) {
        for (const auto& [key, value] : stored) store->setInteger(key, value);
        store->setBool("playAgain", playAgain);
        director->runWithScene(UpgradeMenuScene2::createScene2());
        runFrames(1);
        hangar = running<UpgradeMenuScene2>();
        return hangar;
    }
    // Presses the named button and fails the test when there is none.
    void pressOrFail(const std::string& name) { ASSERT_TRUE(press(name)) << "no button " << name; }
    // Cycles right until `selector` is in view.
    void bringIntoView(int selector) {
        while (hangar->values().selector != selector) pressOrFail("arrow_right.png");
    }
    int stored(const std::string& key) const { return store->getInteger(key); }
    // Callers note effects().size() first and pass it here, which picks out the sounds of a single
    // step without emptying the record.
    std::vector<std::string> effectsSince(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < audio.effects().size(); ++i) names.push_back(audio.effects()[i].name);
        return names;
    }
    // Type names from the bottom of the stack to the top, taken from the first child of each
    // scene; a scene without children gives an empty name.
    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const auto& scene : director->sceneStack())
            names.push_back(scene->getChildren().empty() ? "" : scene->getChildren().front()->typeName());
        return names;
    }

    UpgradeMenuScene2* hangar = nullptr;
};

struct PriceCase {
    int selector;  // 0..2 weapons, 3 the pod
    int level;     // rank, or pod version
    int price;
};

// The machine gun costs 130 + 30 x rank, laser and rocket 160 + 60 x rank, the pod 5000 x version.
// At rank 18 that is 130 + 540 = 670 and 160 + 1080 = 1240.
const PriceCase kPriceCases[] = {
    {0, 0, 130}, {0, 1, 160}, {0, 18, 670},  {1, 0, 160},  {1, 1, 220},   {1, 18, 1240},
    {2, 0, 160}, {2, 1, 220}, {2, 18, 1240}, {3, 1, 5000}, {3, 2, 10000}, {3, 3, 15000},
};

TEST_F(HangarTest, PriceOfTheNextStepFollowsTheRankOrVersionInView) {
    const char* rankKeys[] = {"mg_rank", "laser_rank", "rocket_rank"};
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector) + " at " + std::to_string(c.level));
        // A fresh store for each row, so that no rank is left from the row before. The director
        // goes first because it holds a plain pointer to the store being replaced.
        director.reset();
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
        openHangar({{c.selector == 3 ? "podVersion" : rankKeys[c.selector], c.level}});
        bringIntoView(c.selector);
        EXPECT_EQ(hangar->values().price, c.price);
        EXPECT_EQ(hangar->mainNodes().price->getString(), std::to_string(c.price));
        if (c.selector < 3) {
            // rankPrice takes the weapon id, 1 to 3, which is one above the selector.
            EXPECT_EQ(hangar_prices::rankPrice(c.selector + 1, c.level), c.price);
            EXPECT_EQ(hangar->mainNodes().level->getString(), "LVL: " + std::to_string(c.level));
        } else {
            EXPECT_EQ(hangar_prices::podPrice(c.level), c.price);
        }
    }
}

// Esc (or the gamepad's B) goes back one screen from the hangar, as from the other front
// screens: to the zone map, whether the map or a lost run opened it.
TEST_F(HangarTest, EscGoesBackToTheMap) {
    for (const bool playAgain : {false, true}) {
        openHangar({}, playAgain);
        director->keyDown(eng::Key::Escape);
        director->keyUp(eng::Key::Escape);
        runFrames(2);
        // A single entry in the stack: the map takes the hangar's place and is not laid on top of
        // it.
        EXPECT_EQ(screens(), (std::vector<std::string>{"MapScene"})) << playAgain;
    }
}

// Follows one purchase through the three places that must agree: the held values, the store and
// the labels. 1000 - 130 leaves 870, 130 is booked as spent, and the next rank costs 160.
TEST_F(HangarTest, FreshHangarBuysTheFirstMachineGunRank) {
    openHangar({{"crystals", 1000}});
    EXPECT_EQ(hangar->mainNodes().level->getString(), "LVL: 0");
    EXPECT_EQ(hangar->values().price, 130);
    EXPECT_EQ(hangar->enhancementNodes().heading->getString(), "NEED LVL 10 M G");
    pressOrFail("UPGRADE");
    EXPECT_EQ(hangar->values().balance, 870);
    EXPECT_EQ(stored("crystals"), 870);
    EXPECT_EQ(stored("spentCrystals"), 130);
    EXPECT_EQ(stored("mg_rank"), 1);
    EXPECT_EQ(hangar->mainNodes().spent->getString(), "SPENT 130");
    EXPECT_EQ(hangar->mainNodes().level->getString(), "LVL: 1");
    EXPECT_EQ(hangar->mainNodes().price->getString(), "160");
    // The level turns yellow to mark the purchase and is back to its resting colour after about a
    // second.
    EXPECT_EQ(hangar->mainNodes().level->getColor(), eng::colors::yellow);
    runSeconds(1.1);
    EXPECT_EQ(hangar->mainNodes().level->getColor(), kOrange);
}

TEST_F(HangarTest, RankStopsAtNineteen) {
    openHangar({{"laser_rank", 18}, {"crystals", 5000}});
    bringIntoView(1);
    pressOrFail("UPGRADE");
    EXPECT_EQ(hangar->values().laserRank, 19);
    EXPECT_EQ(hangar->values().balance, 5000 - 1240);
    // The label goes on to 160 + 19 x 60 = 1300, although rank 19 is the last and nothing can be
    // bought for it.
    EXPECT_EQ(hangar->mainNodes().price->getString(), "1300");

    // Noted after the real purchase, so that only the two presses at the limit are looked at.
    // There is money enough for 1300, so it is the rank that stops them.
    const size_t before = audio.effects().size();
    pressOrFail("UPGRADE");
    pressOrFail("UPGRADE");
    EXPECT_EQ(hangar->values().laserRank, 19);
    EXPECT_EQ(stored("laser_rank"), 19);
    EXPECT_EQ(stored("crystals"), 5000 - 1240);
    EXPECT_EQ(stored("spentCrystals"), 1240);
    EXPECT_EQ(hangar->mainNodes().price->getString(), "1300");
    // Silent apart from the accepted press.
    EXPECT_EQ(effectsSince(before), (std::vector<std::string>{"button.wav", "button.wav"}));
}

TEST_F(HangarTest, PodVersionStopsAtFourAndLooksForVersionFiveParts) {
    openHangar(
        {{"podVersion", 3}, {"crystals", 40000}, {"BOOSTER_V4", 1}, {"ENGINE_V4", 1}, {"CHASSIS_V4", 1}});
    bringIntoView(3);
    pressOrFail("UPGRADE");
    EXPECT_EQ(hangar->values().podVersion, 4);
    EXPECT_EQ(stored("podVersion"), 4);
    // Version 3 to 4 costs 3 x 5000, which leaves 25000 of 40000.
    EXPECT_EQ(stored("crystals"), 25000);
    EXPECT_EQ(hangar->mainNodes().price->getString(), "20000");
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "pod (4).png");
    EXPECT_EQ(imageOf(*hangar->podNodes().nextPod), "pod (4).png");
    // The panel now asks for version 5 parts, and the store holds none of them.
    for (const auto& count : hangar->podNodes().counts) EXPECT_EQ(count->getString(), "0/1");
    // The parts are checked, not used up.
    EXPECT_EQ(stored("CHASSIS_V4"), 1);

    // The 25000 left would cover the 20000 shown, yet neither the version nor the books may
    // change.
    pressOrFail("UPGRADE");
    EXPECT_EQ(hangar->values().podVersion, 4);
    EXPECT_EQ(stored("crystals"), 25000);
    EXPECT_EQ(stored("spentCrystals"), 15000);
}

// The balance is exactly the price and two of the three parts are there, so the missing chassis is
// the one reason left to refuse. Parts are listed as booster, engine, chassis, which makes it
// index 2.
TEST_F(HangarTest, MissingChassisRefusesThePodAndFlashesThePart) {
    openHangar({{"crystals", 5000}, {"BOOSTER_V2", 1}, {"ENGINE_V2", 1}});
    bringIntoView(3);
    const size_t before = audio.effects().size();
    pressOrFail("UPGRADE");
    EXPECT_EQ(effectsSince(before), std::vector<std::string>{"error.wav"});
    EXPECT_EQ(hangar->values().podVersion, 1);
    EXPECT_EQ(stored("podVersion"), 1);
    EXPECT_EQ(stored("crystals"), 5000);
    EXPECT_EQ(stored("spentCrystals"), 0);
    const PodPanelNodes& pod = hangar->podNodes();
    EXPECT_EQ(pod.parts[2]->getColor(), eng::colors::red);
    EXPECT_EQ(pod.counts[2]->getColor(), eng::colors::red);
    // The flash marks the missing part alone; the booster is there and keeps its colour.
    EXPECT_NE(pod.parts[0]->getColor(), eng::colors::red);
    runSeconds(1.1);
    EXPECT_EQ(pod.parts[2]->getColor(), kOrange);
    EXPECT_EQ(pod.counts[2]->getColor(), eng::colors::white);
}

struct UnaffordableCase {
    const char* what;
    Store stored;
    int selector;
    const char* button;
};

// Each row is one crystal short, with the other conditions met: the pod has its three parts and
// the forms have at least rank 10. So nothing but the price can refuse the purchase.
const UnaffordableCase kUnaffordable[] = {
    {"machine-gun rank", {{"crystals", 129}}, 0, "UPGRADE"},
    {"rocket rank 18", {{"crystals", 1239}, {"rocket_rank", 18}}, 2, "UPGRADE"},
    {"pod version",
     {{"crystals", 4999}, {"BOOSTER_V2", 1}, {"ENGINE_V2", 1}, {"CHASSIS_V2", 1}},
     3,
     "UPGRADE"},
    {"machine-gun form", {{"crystals", 1499}, {"mg_rank", 10}}, 0, "GATTLING GUN"},
    {"laser form", {{"crystals", 2999}, {"laser_rank", 12}}, 1, "YAMATO"},
};

TEST_F(HangarTest, UnaffordablePurchaseChangesNothingAndPlaysTheRefusal) {
    for (const UnaffordableCase& c : kUnaffordable) {
        SCOPED_TRACE(c.what);
        director.reset();
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
        openHangar(c.stored);
        bringIntoView(c.selector);
        // Taken after the hangar has opened and the item is in view, so that whatever those steps
        // wrote is not counted against the purchase.
        const Store before = readable(*store);
        // A copy and not a reference, or the checks below would compare the hangar's values with
        // themselves.
        const HangarValues held = hangar->values();
        const size_t effects = audio.effects().size();
        pressOrFail(c.button);
        EXPECT_EQ(readable(*store), before);
        EXPECT_EQ(hangar->values().balance, held.balance);
        EXPECT_EQ(hangar->values().spent, held.spent);
        EXPECT_EQ(hangar->values().price, held.price);
        // The refusal replaces the button sound instead of following it.
        EXPECT_EQ(effectsSince(effects), std::vector<std::string>{"error.wav"});
        EXPECT_EQ(hangar->mainNodes().balance->getColor(), eng::colors::red);
        EXPECT_EQ(hangar->mainNodes().crystal->getColor(), eng::colors::red);
        // The balance goes back to orange, the crystal beside it to white.
        runSeconds(1.1);
        EXPECT_EQ(hangar->mainNodes().balance->getColor(), kOrange);
        EXPECT_EQ(hangar->mainNodes().crystal->getColor(), eng::colors::white);
    }
}

TEST_F(HangarTest, FormNeedsRankTen) {
    // One rank too few, with more than the 1500 the form costs, so the rank alone decides.
    openHangar({{"crystals", 5000}, {"mg_rank", 9}});
    const Store before = readable(*store);
    pressOrFail("CANNON");
    EXPECT_EQ(readable(*store), before);
    EXPECT_EQ(hangar->mainNodes().level->getColor(), eng::colors::red);
    // CANNON is the second machine-gun form, so its button is index 1.
    EXPECT_EQ(hangar->enhancementNodes().options[1].button->getColor(), eng::colors::black);
    EXPECT_EQ(hangar->enhancementNodes().options[1].name->getColor(), eng::colors::gray);
    runSeconds(1.1);
    // White here, while the level ends orange after a purchase: the two flashes do not return to
    // the same colour.
    EXPECT_EQ(hangar->mainNodes().level->getColor(), eng::colors::white);
}

// The balance is exactly the price of 3000, so the purchase must go through and leave 0. It is
// added to the 700 already spent, which gives 3700. weapon2 holds the variant, and 2 is YAMATO.
TEST_F(HangarTest, LaserFormIsBoughtOnceAndShownOnEveryVisit) {
    openHangar({{"crystals", 3000}, {"laser_rank", 10}, {"spentCrystals", 700}});
    bringIntoView(1);
    EXPECT_EQ(hangar->enhancementNodes().heading->getString(), "ENHANCE WEAPON");
    pressOrFail("YAMATO");
    EXPECT_EQ(stored("weapon2"), 2);
    EXPECT_EQ(stored("crystals"), 0);
    EXPECT_EQ(stored("spentCrystals"), 3700);
    EXPECT_EQ(hangar->mainNodes().balance->getString(), "0");
    EXPECT_EQ(hangar->mainNodes().name->getString(), "YAMATO");
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "weap_laser_2.png");

    // Away and back, so that the panel is built again from the owned form and does not merely show
    // what the purchase left behind.
    pressOrFail("arrow_left.png");
    pressOrFail("arrow_right.png");
    const EnhancementNodes& panel = hangar->enhancementNodes();
    EXPECT_EQ(hangar->mainNodes().name->getString(), "YAMATO");
    EXPECT_EQ(panel.heading->getString(), "ENHANCED");
    // With a form owned, the first option stays visible but dark, and the second is hidden
    // together with its price and icon.
    EXPECT_EQ(panel.options[0].button->getColor(), eng::colors::black);
    EXPECT_EQ(panel.options[0].name->getColor(), eng::colors::gray);
    EXPECT_FALSE(panel.options[1].button->isVisible());
    EXPECT_FALSE(panel.options[1].price->isVisible());
    EXPECT_FALSE(panel.options[1].priceIcon->isVisible());
    // The other form's button does nothing now, however rich the player.
    store->setInteger("crystals", 9000);
    // Taken after the 9000 were written, so they belong to the state that must not change.
    const Store before = readable(*store);
    pressOrFail("PRISM");
    EXPECT_EQ(readable(*store), before);
}

// The name differs between the purchase and the next visit. Right after buying it is the text of
// the button pressed; when the weapon comes into view again it is the weapon table's label for id
// 1, variant 1.
TEST_F(HangarTest, MachineGunFormNamesTheListEntryThenTheOwnedForm) {
    openHangar({{"crystals", 1500}, {"mg_rank", 10}});
    pressOrFail("GATTLING GUN");
    EXPECT_EQ(stored("weapon1"), 1);
    EXPECT_EQ(hangar->mainNodes().name->getString(), "GATTLING GUN");
    pressOrFail("arrow_right.png");
    pressOrFail("arrow_left.png");
    EXPECT_EQ(hangar->mainNodes().name->getString(), "MINI GUN");
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "weap_machinegun_1.png");
}

// The purchases are 400 + 1500 + 5000 = 6900, which leaves 13100 of 20000. The reset gives back
// the amount in spentCrystals and not the worth of the ranks: the nine ranks at the start were
// never booked as spent, so they are lost without a refund.
TEST_F(HangarTest, ResetRefundsExactlyWhatWasSpent) {
    openHangar({{"crystals", 20000},
                {"mg_rank", 9},
                {"equip1", 2},
                {"equip2", 3},
                {"equips", 2},
                {"BOOSTER_V2", 1},
                {"ENGINE_V2", 1},
                {"CHASSIS_V2", 1},
                {"best_score", 77}});
    pressOrFail("UPGRADE");  // rank 10 for 400
    pressOrFail("CANNON");   // 1500
    // One step left of the machine gun wraps round to the pod, and the step right further down
    // comes back.
    pressOrFail("arrow_left.png");
    pressOrFail("UPGRADE");  // pod version 2 for 5000
    pressOrFail("arrow_right.png");
    // ASSERT, because the refund below means nothing if one of the three purchases did not go
    // through.
    ASSERT_EQ(stored("spentCrystals"), 6900);
    ASSERT_EQ(stored("crystals"), 13100);

    pressOrFail("resetStatsPanel.png");
    EXPECT_EQ(stored("crystals"), 20000);
    EXPECT_EQ(stored("spentCrystals"), 0);
    for (const char* key : {"mg_rank", "laser_rank", "rocket_rank", "weapon1", "weapon2", "weapon3"})
        EXPECT_EQ(stored(key), 0) << key;
    // The pod starts again at version 1, not at 0 like the ranks and forms.
    EXPECT_EQ(stored("podVersion"), 1);
    // Equipment, parts and best values are not the hangar's purchases.
    EXPECT_EQ(stored("equip1"), 2);
    EXPECT_EQ(stored("equip2"), 3);
    EXPECT_EQ(stored("BOOSTER_V2"), 1);
    EXPECT_EQ(stored("best_score"), 77);
    EXPECT_EQ(hangar->mainNodes().balance->getString(), "20000");
    EXPECT_EQ(hangar->mainNodes().spent->getString(), "SPENT 0");
    // The machine gun in view shows itself again, not the pod nor the cleared form.
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "upgrade0.png");
    EXPECT_EQ(hangar->mainNodes().name->getString(), "M G");
    EXPECT_EQ(hangar->mainNodes().level->getString(), "LVL: 0");
    EXPECT_EQ(hangar->values().price, 130);
    EXPECT_EQ(hangar->enhancementNodes().heading->getString(), "NEED LVL 10 MG");
}

// equip1 and equip2 hold weapon ids, with 0 for an empty slot, and equips holds how many are
// taken. The same button puts a weapon on or takes it off. Slot 1 is filled first and never left
// empty: when its weapon comes off, the one in slot 2 moves up.
TEST_F(HangarTest, EquipWalkThroughBothSlots) {
    openHangar({{"equip1", 1}, {"equip2", 3}, {"equips", 2}});
    auto status = [this] { return hangar->statusShown(); };

    bringIntoView(1);  // laser
    // Both slots are taken and the laser is in neither, so the press is refused and the count
    // stays at 2.
    pressOrFail("EQUIP");
    EXPECT_EQ(status(), "PLEASE UNEQUIP A WEAPON");
    EXPECT_EQ(stored("equips"), 2);

    bringIntoView(0);  // machine gun comes off; the rocket moves to slot 1
    pressOrFail("EQUIP");
    EXPECT_EQ(stored("equip1"), 3);
    EXPECT_EQ(stored("equip2"), 0);
    EXPECT_EQ(stored("equips"), 1);
    EXPECT_EQ(hangar->values().equippedCount, 1);
    // Orange caption for a weapon that is not equipped, green for one that is.
    EXPECT_EQ(hangar->mainNodes().equipCaption->getColor(), kOrange);

    bringIntoView(2);  // the last weapon cannot come off
    EXPECT_EQ(hangar->mainNodes().equipCaption->getColor(), eng::colors::green);
    // The rocket is now alone in slot 1. Taking it off would leave the pod without a weapon.
    pressOrFail("EQUIP");
    EXPECT_EQ(status(), "ALREADY EQUIPPED!");
    EXPECT_EQ(stored("equip1"), 3);

    bringIntoView(1);
    pressOrFail("EQUIP");
    // The laser goes into the free second slot; the rocket keeps the first.
    EXPECT_EQ(stored("equip2"), 2);
    EXPECT_EQ(stored("equips"), 2);
    EXPECT_EQ(hangar->mainNodes().equipCaption->getColor(), eng::colors::green);

    // The refusal fades out over 3 s.
    runSeconds(3.1);
    EXPECT_EQ(status(), "");
}

TEST_F(HangarTest, ArrowsWrapBetweenTheMachineGunAndThePod) {
    openHangar({});
    pressOrFail("arrow_left.png");
    EXPECT_EQ(hangar->values().selector, 3);
    // weaponInView is one above the selector, so the pod is 4 and the machine gun 1.
    EXPECT_EQ(hangar->values().weaponInView, 4);
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "pod (1).png");
    // For the pod the weapon buttons must be out of reach of a press, and with the machine gun
    // back in view they have to return.
    EXPECT_EQ(findItem("EQUIP"), nullptr);
    EXPECT_EQ(findItem("GATTLING GUN"), nullptr);
    EXPECT_TRUE(hangar->podNodes().heading->isVisible());
    pressOrFail("arrow_right.png");
    EXPECT_EQ(hangar->values().selector, 0);
    EXPECT_EQ(hangar->values().weaponInView, 1);
    EXPECT_EQ(imageOf(*hangar->mainNodes().itemPicture), "upgrade0.png");
    EXPECT_NE(findItem("EQUIP"), nullptr);
    EXPECT_FALSE(hangar->podNodes().heading->isVisible());
}

TEST_F(HangarTest, FromTheMapTheCornerLeadsBackToTheMap) {
    openHangar({}, false);
    pressOrFail("goToMapPanel.png");
    runFrames(1);
    EXPECT_EQ(screens(), std::vector<std::string>{"MapScene"});
}

// Rank 3 is bought here and has to arrive in the battle. There it raises code 10 from 1 to 1 +
// 1.2, so 2 damage, and shortens its interval from 400 to 400 - 3 x 2 = 394.
TEST_F(HangarTest, AfterABattleAPurchaseReachesTheNextBattle) {
    openHangar({{"crystals", 1000}, {"mg_rank", 2}}, true);
    pressOrFail("UPGRADE");
    pressOrFail("playPanel.png");
    // The loading picture varies from run to run, so the test accepts 1 to 4 and builds the
    // expected file name from the number chosen.
    EXPECT_GE(hangar->exitState().loadingPicture, 1);
    EXPECT_LE(hangar->exitState().loadingPicture, 4);
    // The picture is the one child left: panels and buttons are gone, so nothing can be bought
    // while the battle loads.
    ASSERT_EQ(hangar->getChildren().size(), 1u);
    EXPECT_EQ(imageOf(*hangar->getChildren()[0]),
              "loadingScreen" + std::to_string(hangar->exitState().loadingPicture) + "_2.png");
    // The battle comes after three seconds: not yet at 2.9, there at 3.1.
    runSeconds(2.9);
    EXPECT_EQ(screens(), std::vector<std::string>{"UpgradeMenuScene2"});
    runSeconds(0.2);
    // The battle is pushed, so the hangar stays beneath it in the stack.
    ASSERT_EQ(screens(), (std::vector<std::string>{"UpgradeMenuScene2", "HelloWorld"}));
    const HelloWorld* battle = running<HelloWorld>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->weapons.mgRank, 3);
    EXPECT_EQ(weapon_table::damage(10, battle->weapons.ranks()), 2);
    EXPECT_FLOAT_EQ(weapon_table::fireInterval(10, battle->weapons.ranks()), 394.0f);
}

// Any sequence of presses keeps the books: crystals + spent never change, ranks stay in 0..19,
// no stored value goes negative, and the store always holds what the screen shows.
TEST_F(HangarTest, RandomPressesKeepTheBooks) {
    // UPGRADE comes up more often, so that ranks reach the enhanced forms between resets.
    const std::vector<std::string> buttons = {
        "arrow_left.png", "arrow_right.png",    "UPGRADE", "UPGRADE", "UPGRADE", "UPGRADE",
        "EQUIP",          "GATTLING GUN",       "CANNON",  "PRISM",   "YAMATO",  "MLRS",
        "NUCLEAR",        "resetStatsPanel.png"};
    // Fixed seeds repeat the same presses on every run, and the trace names the seed, the button
    // and the step of a failure.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        director.reset();
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
        // Starts with nothing spent and both slots filled, so the sum of crystals and
        // spentCrystals is 60000 from the beginning.
        Store start{{"crystals", 60000}, {"spentCrystals", 0}, {"equip1", 1}, {"equip2", 3}, {"equips", 2}};
        // The parts for versions 2 to 4 are there, so all three pod upgrades are within reach;
        // together they cost 5000 + 10000 + 15000 = 30000.
        for (int v = 2; v <= 4; ++v)
            for (const char* part : {"BOOSTER_V", "ENGINE_V", "CHASSIS_V"})
                start[part + std::to_string(v)] = 1;
        openHangar(start);
        const int total = 60000;

        std::mt19937 draw(seed);
        for (int step = 0; step < 400; ++step) {
            // Takes the generator's raw number with %, because the standard fixes the output of
            // mt19937 but not that of its distributions; the presses are thus the same with any
            // standard library.
            const std::string& name = buttons[draw() % buttons.size()];
            // Many names are not on screen in every view, such as EQUIP beside the pod; such a
            // draw is passed over and still uses up a step.
            if (!findItem(name)) continue;
            pressOrFail(name);
            SCOPED_TRACE("after " + name + " at step " + std::to_string(step));
            // Checked after each press and not at the end, so a failure points to the press that
            // broke the sum. A refund has to keep it as well, since it moves the spent amount back
            // to the balance.
            ASSERT_EQ(stored("crystals") + stored("spentCrystals"), total);
            ASSERT_EQ(stored("crystals"), hangar->values().balance);
            for (const char* rank : {"mg_rank", "laser_rank", "rocket_rank"}) {
                ASSERT_GE(stored(rank), 0);
                ASSERT_LE(stored(rank), 19);
            }
            ASSERT_GE(stored("podVersion"), 1);
            // Version 4 is the last, and a reset goes back to 1 and not below.
            ASSERT_LE(stored("podVersion"), 4);
            for (const auto& e : store->entries()) ASSERT_GE(e.value, 0) << e.key;
            // Counts the filled slots, each comparison giving 0 or 1, and compares with the number
            // stored separately in equips.
            const int equipped = (stored("equip1") >= 1) + (stored("equip2") >= 1);
            ASSERT_EQ(stored("equips"), equipped);
            // The last weapon cannot be taken off and slot 2 moves up, so slot 1 is filled after
            // any press.
            ASSERT_GE(stored("equip1"), 1);
        }
    }
}

}  // namespace
