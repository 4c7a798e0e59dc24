// Set-up of a battle: the stored defaults, the opening state and the layout relations.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/battle/special/special_laser_state.h"
#include "game/progress/progress_keys.h"

namespace {

// Asks the node to describe itself and returns the image name it reports, so tests can tell which
// art was chosen without looking at pixels.
std::string picture(const eng::Node& node) {
    eng::NodeInfo info;
    node.inspect(info);
    return info.image;
}

class BattleSetup : public BattleFixture {};

// No key is set here before the battle opens, so the numbers read back from the store are the ones
// that opening a battle leaves there.
TEST_F(BattleSetup, FreshStoreStartsZoneOneAndWritesTheDefaults) {
    openBattle();
    EXPECT_EQ(store->getInteger("current_zone"), 1);
    EXPECT_EQ(store->getInteger("nextBossWave"), 10);
    EXPECT_EQ(store->getInteger("podVersion"), 1);
    EXPECT_EQ(battle->progress.zoneNumber, 1);
    EXPECT_EQ(battle->progress.zoneFace, 1);
    EXPECT_EQ(picture(*battle->arena.background), "zone1_background.png");
    EXPECT_EQ(picture(pod()), "pod1_idle_1.png");
}

// Goes through all 20 pairs of zone and pod, opening a new battle for each, because the picture
// names depend on both numbers.
TEST_F(BattleSetup, EveryPictureAndAtlasOfEveryZoneAndPodIsInThePack) {
    for (int zone = 1; zone <= 5; ++zone) {
        for (int podVersion = 1; podVersion <= 4; ++podVersion) {
            SCOPED_TRACE(testing::Message() << "zone " << zone << " pod " << podVersion);
            store->setInteger("current_zone", zone);
            store->setInteger("podVersion", podVersion);
            openBattle();
            // The frame loop waits for the first tap, so without it the four seconds would pass
            // with no star created and its art would go unchecked.
            startByTap();
            runSeconds(4);  // a few background stars too
            // ADD_FAILURE does not stop the test, so one run can report several missing names,
            // each with its zone and pod from the trace.
            for (const std::string& name : eng::resources().missingNames()) ADD_FAILURE() << name;
        }
    }
}

// The keys are written before openBattle because set-up reads them there. The last check goes a
// step further than the save: the kill score of 16 belongs to zone 3, so the stored zone also
// reached the parameters.
TEST_F(BattleSetup, StoredValuesAreKept) {
    store->setInteger("current_zone", 3);
    store->setInteger("nextBossWave", 30);
    store->setInteger("podVersion", 2);
    openBattle();
    EXPECT_EQ(store->getInteger("current_zone"), 3);
    EXPECT_EQ(store->getInteger("nextBossWave"), 30);
    EXPECT_EQ(battle->progress.podVersion, 2);
    EXPECT_EQ(picture(pod()), "pod2_idle_1.png");
    EXPECT_EQ(battle->zone.killScore, 16);  // the zone parameters follow the stored zone
}

// A hand-edited version below 1 flies pod 1, with its art and ammunition, as the hangar reads
// it, and changes nothing in the save.
TEST_F(BattleSetup, AStoredPodVersionBelowOneFliesPodOne) {
    // The stored value and the flown one are listed apart because the save must keep its odd
    // number while the battle uses 1. The row with 4 shows that a valid version passes through
    // unchanged.
    const struct {
        int stored;
        int flown;
    } cases[] = {{-3, 1}, {-2147483647, 1}, {4, 4}};
    // Slot 1 needs a weapon, since its capacity is checked below as proof that the pod version
    // gave it ammunition.
    store->setInteger("equip1", 1);
    for (const auto& c : cases) {
        store->setInteger("podVersion", c.stored);
        // Throws away what was logged so far, so that the lines searched at the end of the pass
        // come from this opening alone.
        eng::takeLogLines();
        openBattle();
        EXPECT_EQ(battle->progress.podVersion, c.flown) << c.stored;
        EXPECT_EQ(picture(pod()), "pod" + std::to_string(c.flown) + "_idle_1.png") << c.stored;
        EXPECT_GT(battle->weapons.slot1.capacity, 0) << c.stored;
        EXPECT_EQ(store->getInteger("podVersion"), c.stored);
        for (const std::string& line : eng::takeLogLines())
            EXPECT_EQ(line.find("missing"), std::string::npos) << c.stored << ": " << line;
    }
}

// The zone number and the zone face are separate values. In zone 5 the number stays 5 while the
// background follows face 4, and the ship part icon comes from zone 3, so neither value alone
// gives the name of every picture.
TEST_F(BattleSetup, ZoneFiveUsesZoneFourArtAndZoneThreeShipParts) {
    store->setInteger("current_zone", 5);
    openBattle();
    EXPECT_EQ(battle->progress.zoneNumber, 5);
    EXPECT_EQ(battle->progress.zoneFace, 4);
    EXPECT_EQ(picture(*battle->arena.background), "zone4_background.png");
    EXPECT_EQ(picture(*battle->hud.shipPartIcon), "zone3_Part_1_1.png");
}

// Pins the state between opening and the first tap: engine and battle are both off, but the pod,
// the music and the prompts are already in place.
TEST_F(BattleSetup, OpensInTheWaitingState) {
    openBattle();
    EXPECT_FALSE(battle->clock.engineStarted);
    EXPECT_FALSE(battle->clock.battleRunning);
    EXPECT_TRUE(battle->clock.vulnerable);
    EXPECT_EQ(battle->progress.waveNumber, 1);
    EXPECT_EQ(battle->progress.waveTarget, 5);
    EXPECT_EQ(battle->progress.monstersRemaining, 1);
    EXPECT_FLOAT_EQ(battle->input.podSpeed, 100.0f);
    EXPECT_EQ(battle->special.charge, -80);
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
    // Nothing moves before the first tap: the frame loop has not started.
    const double clockBefore = battle->clock.nowMs;
    // Thirty frames pass and the clock must be exactly equal, not merely near: a waiting battle
    // may not advance its time at all.
    runFrames(30);
    EXPECT_EQ(battle->clock.nowMs, clockBefore);
    EXPECT_EQ(battle->stars.starCount, 0);
    // The pod idles at the arena's centre with its idle loop as action 1.
    EXPECT_EQ(pod().getPosition(), battle->arena.background->getPosition());
    EXPECT_NE(pod().getActionByTag(PodNodes::kIdleTag), nullptr);
    EXPECT_TRUE(battle->hud.movePrompt->isVisible());
    EXPECT_TRUE(battle->hud.gesture->isVisible());
}

// A lost boss fight leaves the boss theme playing through the result, the map and the hangar; the
// next battle opens at wave 1 on the battle music.
TEST_F(BattleSetup, ANewBattleBringsTheBattleMusicBack) {
    // The boss theme is started directly, without playing a fight, so the result depends only on
    // openBattle replacing the track that is on.
    audio.playBackgroundMusic("boss_battle.wav", true);
    openBattle();
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_TRUE(audio.musicLoops());
}

// All seven layers share the local z order 1, so that number cannot tell them apart; their place
// in the child list is what holds the order. A layer added or moved has to be changed in the
// expected array too.
TEST_F(BattleSetup, LayersComeInTheirOrderAndTheHudCoversTheScreen) {
    openBattle();
    const eng::Node* expected[] = {battle->layers.game.get(),           battle->layers.hud.get(),
                                   battle->layers.endMenuOverlay.get(), battle->layers.endMenu.get(),
                                   battle->layers.result.get(),         battle->layers.offerwallOverlay.get(),
                                   battle->layers.offerwall.get()};
    const auto& children = battle->getChildren();
    // Must be an ASSERT: the loop below indexes seven children and would read past the end of a
    // shorter list.
    ASSERT_EQ(children.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(children[i].get(), expected[i]) << i;
        EXPECT_EQ(children[i]->getLocalZOrder(), 1);
    }
    EXPECT_EQ(battle->layers.hud->convertToWorldSpace({0, 0}), eng::Vec2(0, 0));
    // The overlay has to span the whole 960 x 640 window even while hidden, so its size cannot be
    // left until it is shown.
    EXPECT_EQ(battle->layers.endMenuOverlay->getWorldBoundingBox(), eng::Rect(0, 0, 960, 640));
    EXPECT_FALSE(battle->layers.endMenuOverlay->isVisible());
}

TEST_F(BattleSetup, PodBodyIsACircleThatNeverSpins) {
    openBattle();
    const eng::PhysicsBody* body = pod().getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isInWorld());
    // The radius is half the width of the bounding box, so a change to the pod's scale or picture
    // has to reach its body too.
    EXPECT_FLOAT_EQ(body->getRadius(), pod().getBoundingBox().size.width / 2);
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), 500);
    // A limit of zero leaves no room for spin, so a collision can push the pod but not turn it.
    EXPECT_FLOAT_EQ(body->getAngularVelocityLimit(), 0);
    EXPECT_EQ(body->getCollisionBitmask(), 1u);
    EXPECT_EQ(body->getContactTestBitmask(), 1u);
    // Every category bit is set, so the pod shares a bit with any mask that is not zero, whereas
    // its own two masks hold the lowest bit only.
    EXPECT_EQ(body->getCategoryBitmask(), 0xFFFFFFFFu);
}

// The expected numbers are read from the nodes, not written out, so art of another size does not
// break the test. What it fixes is how podLimits and the arena rectangle derive from the two
// boxes.
TEST_F(BattleSetup, ArenaLimitsComeFromTheInnerBoundary) {
    openBattle();
    const eng::Rect inner = battle->arena.innerBoundary->getBoundingBox();
    const eng::Rect bg = battle->arena.background->getBoundingBox();
    EXPECT_EQ(bg.origin, eng::Vec2(0, 0));  // the arena's lower-left corner is the game layer's origin
    EXPECT_EQ(battle->arena.rect, eng::Rect(0, 0, bg.size.width, bg.size.height));
    EXPECT_FLOAT_EQ(battle->podLimits.left, inner.minX());
    EXPECT_FLOAT_EQ(battle->podLimits.bottom, inner.minY());
    EXPECT_FLOAT_EQ(battle->podLimits.right, inner.size.width);
    EXPECT_FLOAT_EQ(battle->podLimits.top, inner.size.height);
}

// Both 0 and -1 count as an empty slot. Slot 1 is filled in every pass, so only slot 2 decides
// what changes.
TEST_F(BattleSetup, EmptySlotTwoHidesTheSecondaryDisplay) {
    struct Case {
        int equip2;
        bool shown;
    };
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.equip2);
        store->setInteger("equip1", 1);
        store->setInteger("equip2", c.equip2);
        openBattle();
        EXPECT_EQ(battle->hud.secondaryAmmoLabel->isVisible(), c.shown);
        EXPECT_EQ(battle->hud.secondaryWeaponIcon->isVisible(), c.shown);
        // The total must remain the sum of both slots. With slot 2 empty its share is 0, so the
        // total is simply the ammunition of slot 1.
        EXPECT_EQ(battle->weapons.totalAmmo, battle->weapons.slot1Ammo + battle->weapons.slot2Ammo);
        if (!c.shown) {
            EXPECT_EQ(battle->weapons.slot2Ammo, 0);
        }
        EXPECT_EQ(battle->weapons.weaponInUse, 1);
        // The tap reveals HUD labels, so the secondary one is checked again afterwards: an empty
        // slot must not appear at that moment.
        startByTap();
        // The first tap shows only the slots that are filled.
        EXPECT_TRUE(battle->hud.mainAmmoLabel->isVisible());
        EXPECT_EQ(battle->hud.secondaryAmmoLabel->isVisible(), c.shown);
    }
}

// Slot 1 holds variant 2 and slot 2 holds variant 0. At screen scale 2 the enhanced icon is drawn
// at 2 x 0.4 = 0.8 and the plain one at 2 x 0.7 = 1.4.
TEST_F(BattleSetup, EnhancedWeaponsShowSmallerIcons) {
    store->setInteger("equip1", 1);
    store->setInteger("equip2", 2);
    store->setInteger("weapon1", 2);
    store->setInteger("weapon2", 0);
    openBattle();
    const float s = 2.0f;  // 960 x 640
    EXPECT_FLOAT_EQ(battle->hud.mainWeaponIcon->getScaleX(), s * 0.4f);
    EXPECT_FLOAT_EQ(battle->hud.secondaryWeaponIcon->getScaleX(), s * 0.7f);
}

// The two sets of labels are opposites: the high score shows once the tutorial is done, the score,
// monster count and three hints while it is not.
TEST_F(BattleSetup, TutorialDoneDecidesTheOpeningLabels) {
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        store->setBool("tutorial1", done);
        store->setInteger("best_score", 321);
        openBattle();
        EXPECT_EQ(battle->hud.highScoreLabel->isVisible(), done);
        // The text is expected in both passes, so it is filled in even while the label is hidden.
        EXPECT_EQ(battle->hud.highScoreLabel->getString(), "HIGHSCORE 321");
        EXPECT_EQ(battle->hud.scoreLabel->isVisible(), !done);
        EXPECT_EQ(battle->hud.monstersLabel->isVisible(), !done);
        EXPECT_EQ(battle->hints.ammo->isVisible(), !done);
        EXPECT_EQ(battle->hints.special->isVisible(), !done);
        EXPECT_EQ(battle->hints.weapons->isVisible(), !done);
    }
}

TEST_F(BattleSetup, PortalIsPlacedClearOfThePod) {
    for (long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding comes before opening because the portal is placed during set-up. Fixed seeds
        // give twenty repeatable placements, and the trace names the seed that fails.
        eng::globalRandom().seed(seed);
        openBattle();
        const eng::Sprite& portal = *battle->arena.portal;
        EXPECT_FALSE(portal.getBoundingBox().intersectsRect(pod().getBoundingBox()));
        // Only the portal's centre has to lie in the arena; its box may reach over the edge.
        EXPECT_TRUE(battle->arena.rect.containsPoint(portal.getPosition()));
        EXPECT_FALSE(portal.isVisible());
        EXPECT_EQ(portal.getOpacity(), 0);
        EXPECT_FALSE(battle->clock.portalReady);
    }
}

TEST_F(BattleSetup, HudSitsInsideTheWindow) {
    openBattle();
    const eng::Rect window{0, 0, 960, 640};
    // Compares world boxes with half a unit of slack for rounding, so a left edge at -0.4 passes
    // and one at -0.6 fails. Visibility is not considered, so hidden nodes must be laid out
    // properly as well.
    auto inside = [&](const eng::Node& n) {
        const eng::Rect b = n.getWorldBoundingBox();
        return b.minX() >= window.minX() - 0.5f && b.maxX() <= window.maxX() + 0.5f &&
               b.minY() >= window.minY() - 0.5f && b.maxY() <= window.maxY() + 0.5f;
    };
    const std::vector<const eng::Node*> hudNodes = {
        battle->hud.zoneLabel.get(),      battle->hud.scoreLabel.get(),
        battle->hud.monstersLabel.get(),  battle->hud.mainAmmoLabel.get(),
        battle->hud.mainWeaponIcon.get(), battle->hud.secondaryAmmoLabel.get(),
        battle->hud.highScoreLabel.get(), battle->hud.waveBanner.get(),
        battle->hud.objectiveLabel.get(), battle->specialGauge.fill.get()};
    for (const eng::Node* n : hudNodes)
        EXPECT_TRUE(inside(*n)) << n->typeName() << " " << n->getWorldBoundingBox().origin.x << ","
                                << n->getWorldBoundingBox().origin.y;
    // The zone label hangs from the top edge; the score and monsters labels stack below the top-left.
    EXPECT_FLOAT_EQ(battle->hud.zoneLabel->getWorldBoundingBox().maxY(), 640);
    // The top edge of the monsters label equals the bottom edge of the score label, so the two
    // touch without gap or overlap.
    EXPECT_FLOAT_EQ(battle->hud.monstersLabel->getWorldBoundingBox().maxY(),
                    battle->hud.scoreLabel->getWorldBoundingBox().minY());
    // The main weapon icon sits left of its ammunition label.
    EXPECT_LE(battle->hud.mainWeaponIcon->getWorldBoundingBox().maxX(),
              battle->hud.mainAmmoLabel->getWorldBoundingBox().minX());
}

}  // namespace
