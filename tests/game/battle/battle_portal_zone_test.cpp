// The portal that opens once per battle, and the completion of a zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/portal/portal_state.h"
#include "game/bonus/bonus_stage.h"
#include "game/map/map_scene.h"
#include "game/progress/progress_keys.h"

namespace {

// These tests follow the portal from its opening through its fade-in to the bonus stage, and then
// what a boss's death does to the stored zone, the HUD and the map. Some call spawnPortal,
// playerAndPortalCollision or zoneCompleteInstance directly to test one decision, while others let
// the frame loop make the calls. The portal has two separate states: shown says that this battle
// has had its portal, and portalReady says that the pod may enter it now. Zone completion likewise
// depends on state kept by the battle, namely the crystal rain and whether the zone is already
// complete.
class Portal : public BattleFixture {
protected:
    // The tutorial flags are stored before the battle opens. The bonus tutorial flag is left
    // unset, so by default the portal opens near the pod with its hint.
    void SetUp() override {
        for (auto key : {keys::kTutorial1, keys::kTutorial2, keys::kTutorial3})
            store->setBool(std::string(key), true);
        openBattle();
        startByTap();
    }
    eng::Sprite& gate() const { return *battle->arena.portal; }
    void podOnPortal() { battle->pod.pod->setPosition(gate().getPosition()); }
    bool logged(const std::string& line) {
        const auto log = eng::takeLogLines();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

// Being a multiple of ten wins over being a multiple of three: 30 is both, and no portal opens.
TEST_F(Portal, OpensAtTheFirstWaveThatIsAMultipleOfThreeAndNotOfTen) {
    struct Case {
        int wave;
        bool opens;
    };
    const Case cases[] = {{1, false},  {2, false},  {3, true},  {6, true},
                          {10, false}, {20, false}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // The portal opens once per battle, so shown and the sprite are reset for every case.
        // Otherwise the opening at wave 3 would still be showing at wave 10, where none is
        // expected.
        battle->portalState.shown = false;
        gate().setVisible(false);
        battle->progress.waveNumber = c.wave;
        battle->spawnPortal();
        EXPECT_EQ(battle->portalState.shown, c.opens);
        EXPECT_EQ(gate().isVisible(), c.opens);
    }
}

TEST_F(Portal, OpensOnceAndStaysOpenAndReady) {
    battle->progress.waveNumber = 3;
    // One frame is enough for the loop to open the portal, but it is not ready until its fade-in
    // of about a second has finished.
    runFrames(1);
    ASSERT_TRUE(battle->portalState.shown);
    EXPECT_FALSE(battle->clock.portalReady);
    runSeconds(1.05);
    EXPECT_TRUE(battle->clock.portalReady);
    EXPECT_FLOAT_EQ(gate().getOpacity(), 255);
    // Wave 6 would also qualify for a portal, so an unchanged position shows that no second
    // opening has moved the first.
    const eng::Vec2 at = gate().getPosition();
    battle->progress.waveNumber = 6;
    runFrames(30);
    EXPECT_EQ(gate().getPosition(), at);
    EXPECT_TRUE(battle->clock.portalReady);
    EXPECT_TRUE(gate().isVisible());
}

TEST_F(Portal, OpensWithinHalfAScreenOfThePodWithItsHintAbove) {
    battle->progress.waveNumber = 3;
    const eng::Vec2 podAt = battle->pod.pod->getPosition();
    battle->spawnPortal();
    const eng::Vec2 at = gate().getPosition();
    const eng::Size size = gate().getBoundingBox().size;
    const eng::Size arena = battle->arena.background->getBoundingBox().size;
    // The limits are half of the 960 by 640 screen less one portal size, so the whole portal is in
    // view when the pod is at the middle of the screen.
    EXPECT_LE(std::abs(at.x - podAt.x), 480 - size.width);
    EXPECT_LE(std::abs(at.y - podAt.y), 320 - size.height);
    EXPECT_GE(at.x, size.width);
    EXPECT_LE(at.x, arena.width - 0.5f * size.width);
    // The position is cut to whole units, which is why x must equal its own truncation.
    EXPECT_EQ(at.x, std::trunc(at.x));
    eng::Sprite& hint = *battle->hints.portal;
    EXPECT_TRUE(hint.isVisible());
    EXPECT_FLOAT_EQ(hint.getPositionX(), at.x);
    // Half of each height puts the hint's lower edge on the portal's upper edge. A portal 100 high
    // and a hint 40 high would have their centres 50 + 20 = 70 apart.
    EXPECT_FLOAT_EQ(hint.getPositionY(),
                    at.y + 0.5f * size.height + 0.5f * hint.getBoundingBox().size.height);
}

TEST_F(Portal, AtTheEdgeOfTheArenaItIsPulledInside) {
    const eng::Size arena = battle->arena.background->getBoundingBox().size;
    const eng::Size size = gate().getBoundingBox().size;
    // This close to the right and bottom edges, the range around the pod reaches outside the
    // arena, so the position has to be limited.
    battle->pod.pod->setPosition(arena.width - 5, 5);
    battle->progress.waveNumber = 3;
    battle->spawnPortal();
    // The limits are truncated like the position itself, since cutting off the fraction can leave
    // the portal slightly below an untruncated lower limit.
    EXPECT_LE(gate().getPositionX(), std::trunc(arena.width - 0.5f * size.width));
    EXPECT_GE(gate().getPositionY(), std::trunc(size.height));
}

TEST_F(Portal, WithTheBonusTutorialFlagItIsPlacedAnywhereWithoutAHint) {
    // The flag is stored after SetUp has opened the battle, so it takes effect when the portal is
    // spawned, not when the battle is built.
    store->setBool(std::string(keys::kTutorialBonus), true);
    battle->progress.waveNumber = 3;
    battle->spawnPortal();
    EXPECT_TRUE(gate().isVisible());
    EXPECT_FALSE(battle->hints.portal->isVisible());
    // Random placement must still keep clear of the pod, or the portal could open on top of it.
    EXPECT_FALSE(gate().getBoundingBox().intersectsRect(battle->pod.pod->getBoundingBox()));
}

TEST_F(Portal, OnlyItsCoreTakesThePodAndOnlyOnceItIsReady) {
    battle->progress.waveNumber = 3;
    runFrames(1);
    // During the fade-in the centre does nothing.
    podOnPortal();
    // The pod is at the very centre, so only the missing readiness can keep it out.
    battle->playerAndPortalCollision();
    EXPECT_TRUE(gate().isVisible());
    // The pod is moved three portal widths away before the wait. If it stayed on the portal, the
    // frame loop would take it in as soon as the portal became ready.
    battle->pod.pod->setPosition(gate().getPosition() + eng::Vec2{3 * gate().getBoundingBox().size.width, 0});
    runSeconds(1.05);
    ASSERT_TRUE(battle->clock.portalReady);
    // The pod's nearest edge 0.3 portal widths (or heights) from the centre overlaps the portal's
    // outer quarter only; at 0.2 it reaches the core.
    const eng::Size size = gate().getBoundingBox().size;
    const eng::Size pod = battle->pod.pod->getBoundingBox().size;
    // Half the pod's size is added so that the fraction measures to the pod's near edge, not its
    // centre. With a portal 100 wide and a pod 40 wide, 0.3 puts the pod's centre 30 + 20 = 50
    // away. The portal reaches 0.5 of its width from its centre and the core only 0.25, so 0.3
    // overlaps the portal but misses the core.
    auto podEdgeAt = [&](eng::Vec2 direction, float fraction) {
        const eng::Vec2 offset{direction.x * (fraction * size.width + 0.5f * pod.width),
                               direction.y * (fraction * size.height + 0.5f * pod.height)};
        battle->pod.pod->setPosition(gate().getPosition() + offset);
    };
    for (eng::Vec2 direction : {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
        SCOPED_TRACE(std::to_string(direction.x) + ", " + std::to_string(direction.y));
        podEdgeAt(direction, 0.3f);
        // This makes sure the boxes really overlap, so that the refusal below is due to the core
        // and not to a lack of contact.
        ASSERT_TRUE(gate().getBoundingBox().intersectsRect(battle->pod.pod->getBoundingBox()));
        battle->playerAndPortalCollision();
        EXPECT_TRUE(battle->clock.portalReady);
    }
    // A slowed time scale is set first so that the return to 1 on entering can be seen.
    director->setTimeScale(0.25f);
    eng::takeLogLines();
    podEdgeAt({1, 0}, 0.2f);
    battle->playerAndPortalCollision();
    EXPECT_FALSE(battle->clock.portalReady);
    // Entering ends readiness but leaves shown set, so this battle does not open another portal.
    EXPECT_TRUE(battle->portalState.shown);
    EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f);
    EXPECT_EQ(podVelocity(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(battle->hints.portal->isVisible());
    // The bonus stage covers the battle, which stays beneath it.
    runFrames(70);
    EXPECT_FALSE(gate().isVisible());
    // Two scenes on the stack mean the bonus stage was pushed over the battle and did not replace
    // it.
    ASSERT_EQ(director->sceneStack().size(), 2u);
    EXPECT_NE(running<BonusStage>(), nullptr);
}

class ZoneCompletion : public Portal {
protected:
    // Places a sprite in the game layer at a known point and hands back shared ownership. A test
    // that keeps the pointer can still compare the sprite's position and width after the
    // completion has run.
    std::shared_ptr<eng::Sprite> boss() {
        auto b = eng::Sprite::create("nextBt.png");
        b->setPosition(400, 300);
        battle->layers.game->addChild(b);
        return b;
    }
};

TEST_F(ZoneCompletion, SavesTheNextZoneAndRainsWhereTheBossDied) {
    auto carrier = boss();
    battle->zoneCompleteInstance(carrier.get());
    // Completing zone 1 stores 2 under both keys: the highest zone opened and the zone to play
    // next.
    EXPECT_EQ(store->getInteger(std::string(keys::kAccomplishedZone)), 2);
    EXPECT_EQ(store->getInteger(std::string(keys::kCurrentZone)), 2);
    EXPECT_TRUE(battle->progress.zoneComplete);
    EXPECT_EQ(battle->hud.objectiveLabel->getString(), "CONGRATULATIONS! ZONE 1 COMPLETE");
    EXPECT_FLOAT_EQ(battle->hud.objectiveLabel->getOpacity(), 255);
    EXPECT_TRUE(battle->crystalRain.active);
    EXPECT_EQ(battle->crystalRain.count, 0);
    EXPECT_EQ(battle->crystalRain.position, carrier->getPosition());
    // The rain takes its centre from the boss's position and spreads half the boss's width, so
    // both depend on the sprite passed in.
    EXPECT_FLOAT_EQ(battle->crystalRain.spread, 0.5f * carrier->getBoundingBox().size.width);
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_EQ(battle->arena.background->getColor(), eng::colors::white);
    EXPECT_NE(findItem("nextBt.png"), nullptr);
    runSeconds(1.1);
    EXPECT_FALSE(battle->bossGauge.fill->isVisible());
    EXPECT_FLOAT_EQ(battle->bossGauge.label->getOpacity(), 0);
    // The battle goes on until the next button is pressed.
    EXPECT_TRUE(battle->clock.battleRunning);
    // The zone number has moved on to the next zone; the HUD still names the zone fought.
    EXPECT_EQ(battle->hud.zoneLabel->getString(), "ZONE 1 WAVE 1");
}

// The battle's atlases are the zone it was opened in; the next zone's number must not reach
// the art of the monsters still on the field.
TEST_F(ZoneCompletion, KillsAfterwardsThrowTheGibsOfTheZoneFought) {
    battle->zoneCompleteInstance(boss().get());
    // Without this the test would prove nothing: the zone number must already have moved on while
    // the battle still holds zone 1's art.
    ASSERT_EQ(battle->progress.zoneNumber, 2);
    // Older log lines are dropped, so the loop below reads only what the spawn and the kill have
    // logged.
    eng::takeLogLines();
    eng::Sprite* monster =
        battle->spawnMonster(MonsterKindId::Small, pod().getPosition() + eng::Vec2{200, 0}, MoveMode::Chase);
    ASSERT_NE(monster, nullptr);
    battle->killProcedure(monster->getTag(), *monster, {MonsterKindId::Small, MonsterEnding::Remove, 1},
                          false);
    for (const std::string& line : eng::takeLogLines())
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(ZoneCompletion, HappensOnceEvenWhenTheBossDiesTwice) {
    auto carrier = boss();
    battle->zoneCompleteInstance(carrier.get());
    // The first call moved the zone from 1 to 2; a second one that got through would make it 3 and
    // skip a zone.
    battle->zoneCompleteInstance(carrier.get());
    EXPECT_EQ(battle->progress.zoneNumber, 2);
    // And not again once the rain is over.
    battle->crystalRain.active = false;
    // With the rain switched off, an active rain can no longer be what stops this call, so the
    // battle must remember that its zone is complete.
    battle->zoneCompleteInstance(carrier.get());
    EXPECT_EQ(battle->progress.zoneNumber, 2);
    EXPECT_EQ(store->getInteger(std::string(keys::kCurrentZone)), 2);
}

TEST_F(ZoneCompletion, ABossDyingUnderACrystalMinersRainDoesNotCompleteTheZone) {
    battle->crystalRain.active = true;
    // The count of 7 can be told from the 0 that a completion starts its rain with, so a restarted
    // rain would show up below.
    battle->crystalRain.count = 7;
    battle->zoneCompleteInstance(boss().get());
    EXPECT_FALSE(battle->progress.zoneComplete);
    EXPECT_EQ(battle->crystalRain.count, 7);
    EXPECT_EQ(store->getInteger(std::string(keys::kAccomplishedZone)), 0);
    EXPECT_EQ(findItem("nextBt.png"), nullptr);
}

TEST_F(ZoneCompletion, ReplayingALowerZoneKeepsTheZonesOpened) {
    // The stored highest zone only rises. Finishing zone 1 offers 2, which is below 4 and leaves
    // it alone, while the current zone still moves to 2.
    store->setInteger(std::string(keys::kAccomplishedZone), 4);
    battle->zoneCompleteInstance(boss().get());
    EXPECT_EQ(store->getInteger(std::string(keys::kAccomplishedZone)), 4);
    EXPECT_EQ(store->getInteger(std::string(keys::kCurrentZone)), 2);
}

TEST_F(ZoneCompletion, TheFourthZoneOpensEveryZoneOnTheMap) {
    store->setInteger(std::string(keys::kCurrentZone), 4);
    store->setInteger(std::string(keys::kAccomplishedZone), 4);
    // The battle is opened again because SetUp's was built for zone 1, before zone 4 was stored.
    openBattle();
    startByTap();
    ASSERT_EQ(battle->progress.zoneNumber, 4);
    battle->zoneCompleteInstance(boss().get());
    EXPECT_EQ(store->getInteger(std::string(keys::kAccomplishedZone)), 5);
    EXPECT_EQ(store->getInteger(std::string(keys::kCurrentZone)), 5);
    ASSERT_TRUE(press("nextBt.png"));
    ASSERT_TRUE(press("GO TO MAP"));
    // The change of scene needs a frame before the map can be found as the running scene.
    runFrames(1);
    MapScene* map = running<MapScene>();
    ASSERT_NE(map, nullptr);
    StateRecorder state;
    map->visitState(state);
    // The store now holds 5, yet the map reports 4 open zones, so the count is capped at the zones
    // the map has.
    EXPECT_EQ(state.values.at("openZones"), 4);
    for (const char* zone : {"1", "2", "3"})
        EXPECT_EQ(state.values.at(std::string("zones.") + zone + ".completed"), 1);
}

}  // namespace
