// The zone map: open and completed zones from the stored progress, the layout of planets, paths
// and portals, and the road from a chosen zone through the loading pictures to the battle.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/common/game_manager.h"
#include "game/map/map_scene.h"
#include "support/game_fixture.h"
#include "support/node_queries.h"

namespace {

constexpr eng::Color3B kOpenOrange{253, 192, 130};
// Expected scales below are written as a factor times this value: a planet's 0.5 gives 1.0 and a
// portal's 0.3 gives 0.6. It belongs to the 960 x 640 director size, so the two must change
// together.
constexpr float kSx = 2.0f;  // 960 x 640

// Opens the map on a chosen stored progress, with the director, store, audio and clock that
// GameFixture provides. Tests that loop over several starting states call restart() before each
// openMap(), so no stored key leaks from one pass into the next.
class MapTest : public GameFixture {
protected:
    // The scale factors must be set before a map is built. restart() does not repeat this; it
    // builds a director of the same size.
    void SetUp() override { CGameManager::Instance()->SetUpScaleFactors(); }

    // The progress is stored before the scene is created, and nullopt leaves the key unwritten,
    // which is a different case from a stored 0. One frame runs before the scene is looked up. The
    // result is null when the running scene is not a MapScene.
    MapScene* openMap(std::optional<int> accomplished) {
        if (accomplished) store->setInteger("accomplishedZone", *accomplished);
        director->runWithScene(MapScene::createScene());
        runFrames(1);
        return running<MapScene>();
    }
    // A new director on an empty store.
    void restart() {
        // The old director goes first, because it was handed a plain pointer to the store that the
        // next line replaces.
        director.reset();
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        // The clock and the audio object are carried over, so time runs on and volume or music set
        // in an earlier pass is still there.
        director->setAudio(&audio);
        director->setStore(store.get());
    }
    // Names the scenes from the bottom of the stack to the top by the type of their first child. A
    // scene without children gives an empty name, so the length still equals the depth of the
    // stack.
    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const auto& scene : director->sceneStack())
            names.push_back(scene->getChildren().empty() ? "" : scene->getChildren().front()->typeName());
        return names;
    }
};

// The three numbers count zones from the first one, so zone index i has the property when i is
// below the count. For a stored 3, indexes 0 to 2 are open, 0 and 1 are completed, and index 2 is
// open with an orange label.
struct ProgressCase {
    std::optional<int> accomplished;  // nullopt: never stored
    int open;
    int completed;
    // Zones whose portals and sub-zone labels are lit. This equals completed up to a stored 4;
    // from 5 on the fourth zone is lit too, while its own label stays orange.
    int litZones;
};

// Up to 5 the stored value is the zone after the last completed one; beyond 5 (a zone past the
// fourth completed) the map shows what it shows at 5.
const ProgressCase kProgressCases[] = {
    {{}, 1, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {2, 2, 1, 1},  {3, 3, 2, 2},
    {4, 4, 3, 3},  {5, 4, 3, 4}, {6, 4, 3, 4}, {12, 4, 3, 4}, {-3, 1, 0, 0},
};

TEST_F(MapTest, OpenCompletedAndLitZonesFollowTheStoredProgress) {
    for (const ProgressCase& c : kProgressCases) {
        SCOPED_TRACE("accomplishedZone " + (c.accomplished ? std::to_string(*c.accomplished) : "absent"));
        restart();
        MapScene* map = openMap(c.accomplished);
        ASSERT_NE(map, nullptr);

        for (int i = 0; i < MapScene::kZones; ++i) {
            SCOPED_TRACE("zone " + std::to_string(i + 1));
            const bool open = i < c.open;
            const bool completed = i < c.completed;
            const bool lit = i < c.litZones;
            EXPECT_EQ(map->planet(i)->getColor(), open ? eng::colors::white : eng::colors::black);
            EXPECT_EQ(map->planet(i)->getNumberOfRunningActions(), open ? 1u : 0u);
            EXPECT_EQ(map->zoneItem(i)->isEnabled(), open);
            EXPECT_TRUE(map->zoneItem(i)->isVisible());
            EXPECT_EQ(map->zoneLabel(i)->getColor(),
                      completed ? eng::colors::green : (open ? kOpenOrange : eng::colors::gray));
            if (i < 3) {
                EXPECT_EQ(map->path(i)->getColor(), completed ? eng::colors::white : eng::colors::black);
            }

            eng::Sprite* hard = map->portal(2 * i);
            eng::Sprite* extreme = map->portal(2 * i + 1);
            EXPECT_EQ(hard->getColor(), lit ? eng::colors::white : eng::colors::black);
            EXPECT_EQ(extreme->getColor(), lit ? eng::colors::white : eng::colors::black);
            EXPECT_EQ(hard->getNumberOfRunningActions(), lit ? 1u : 0u);
            EXPECT_EQ(extreme->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(map->subZoneLabel(2 * i)->getColor(), lit ? kOpenOrange : eng::colors::gray);
            EXPECT_EQ(map->subZoneLabel(2 * i + 1)->getColor(), lit ? kOpenOrange : eng::colors::gray);
            // EXTREME stays hidden; no sub-zone can be chosen.
            EXPECT_TRUE(hard->isVisible());
            EXPECT_TRUE(map->subZoneLabel(2 * i)->isVisible());
            EXPECT_FALSE(extreme->isVisible());
            EXPECT_FALSE(map->subZoneLabel(2 * i + 1)->isVisible());
            EXPECT_FALSE(map->subZoneItem(2 * i)->isEnabled());
            EXPECT_FALSE(map->subZoneItem(2 * i + 1)->isEnabled());
        }
    }
}

TEST_F(MapTest, LitHardPortalsCycleThroughThreeFrames) {
    MapScene* map = openMap(2);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        const std::string shown = imageOf(*map->portal(0));
        // Repeats of the same picture are collapsed, so the test fixes the order of the pictures
        // and not how many frames each one stays.
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        runFrames(1);
    }
    // Stops here when fewer than four changes were seen, since the range built next reads four
    // elements.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"asset_portal_1.png", "asset_portal_2.png", "asset_portal_3.png",
                                        "asset_portal_1.png"}));
    // With a stored 2 only zone 1 is lit, so zone 2's HARD portal still shows the first picture
    // after the 30 frames.
    EXPECT_EQ(imageOf(*map->portal(2)), "asset_portal_1.png");
}

TEST_F(MapTest, SetUpClearsPlayAgainLogsTheProgressAndKeepsPlayingMusic) {
    store->setBool("playAgain", true);
    // Music is already playing when the map opens, so the map must leave it alone;
    // SilentMapStartsTheMusic covers the other case.
    audio.playBackgroundMusic("boss_battle.wav", true);
    // Takes and drops the lines logged so far, leaving the later call to return what opening the
    // map logged.
    eng::takeLogLines();
    openMap(3);
    // The key must remain with the value false; has() tells that apart from a key that was
    // removed.
    EXPECT_TRUE(store->has("playAgain"));
    EXPECT_FALSE(store->getBool("playAgain"));
    const auto log = eng::takeLogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "accomplishedZone 3"), log.end());
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
    EXPECT_EQ(audio.preloadedEffects(), (std::vector<std::string>{"button.wav", "error.wav"}));
}

TEST_F(MapTest, SilentMapStartsTheMusic) {
    openMap(0);
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_TRUE(audio.musicLoops());
}

TEST_F(MapTest, PlanetsLabelsAndPathsAreLaidOutFromThePlanetWidth) {
    MapScene* map = openMap(0);
    // Positions in units of the planet's drawn width, for y as well as x. A planet 100 wide puts
    // zone 2 at (375, 300).
    const eng::Vec2 spots[] = {{1.5f, 1.5f}, {3.75f, 3.0f}, {5.625f, 1.5625f}, {6.0f, 3.75f}};
    for (int i = 0; i < MapScene::kZones; ++i) {
        SCOPED_TRACE("zone " + std::to_string(i + 1));
        eng::Sprite* planet = map->planet(i);
        EXPECT_EQ(imageOf(*planet), "zone" + std::to_string(i + 1) + "_world.png");
        EXPECT_FLOAT_EQ(planet->getScale(), 0.5f * kSx);
        const float w = planet->getBoundingBox().size.width;
        EXPECT_NEAR(planet->getPositionX(), spots[i].x * w, 1e-3f);
        EXPECT_NEAR(planet->getPositionY(), spots[i].y * w, 1e-3f);
        EXPECT_EQ(map->zoneItem(i)->getPosition(), planet->getPosition());
        // The item is drawn at twice the planet's scale and with opacity 0, which makes it an
        // unseen touch area larger than the planet.
        EXPECT_FLOAT_EQ(map->zoneItem(i)->getScale(), kSx);
        EXPECT_FLOAT_EQ(map->zoneItem(i)->getOpacity(), 0);
        EXPECT_EQ(imageOf(*map->zoneItem(i)), imageOf(*planet));

        eng::Label* label = map->zoneLabel(i);
        EXPECT_EQ(label->getString(), "ZONE " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(label->getPositionX(), planet->getPositionX());
        // The label sits below the planet by half the planet's height plus one full label height:
        // heights of 100 and 20 put it 70 lower.
        EXPECT_NEAR(label->getPositionY(),
                    planet->getPositionY() - 0.5f * planet->getBoundingBox().size.height -
                        label->getBoundingBox().size.height,
                    1e-3f);
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("path " + std::to_string(k));
        const eng::Vec2 a = map->planet(k)->getPosition();
        const eng::Vec2 b = map->planet(k + 1)->getPosition();
        eng::Sprite* path = map->path(k);
        const eng::Vec2 mid = (a + b) / 2;
        EXPECT_NEAR(path->getPositionX(), mid.x, 1e-3f);
        EXPECT_NEAR(path->getPositionY(), mid.y, 1e-3f);
        // The picture is stretched to span the distance between the two planets: a content width
        // of 100 and a distance of 250 give 2.5.
        EXPECT_NEAR(path->getScaleX(), a.distance(b) / path->getContentSize().width, 1e-4f);
        EXPECT_FLOAT_EQ(path->getScaleY(), kSx);
        // Measured from the midpoint to the earlier planet, so it is negative when that planet is
        // on the left, and the path is then flipped.
        const float dx = a.x - mid.x;
        // The slope in degrees with its sign turned. For equally wide planets, zones 1 and 2 give
        // dx = -1.125 and dy = -0.75 widths, a ratio of 0.667 and a rotation of about -33.7.
        EXPECT_NEAR(path->getRotation(), -std::atan((a.y - mid.y) / dx) * 57.29578f, 1e-3f);
        EXPECT_EQ(path->isFlippedX(), dx <= 0);
    }
}

TEST_F(MapTest, PortalsSitBesideTheirPlanets) {
    MapScene* map = openMap(0);
    struct Spot {
        bool placed;
        float dx, dy;
        bool labelAbove;
        const char* text;
    };
    const Spot spots[] = {{true, 0, 1, true, "ZONE 1 HARD"},   {true, 1, 0, false, "ZONE 1 EXTREME"},
                          {true, -1, 1, false, "ZONE 2 HARD"}, {false, 0, 0, false, "ZONE 2 EXTREME"},
                          {true, -1, 0, false, "ZONE 3 HARD"}, {true, 1, -0.5f, false, "ZONE 3 EXTREME"},
                          {true, 1, -1, false, "ZONE 4 HARD"}, {true, 1.5f, 0, false, "ZONE 4 EXTREME"}};
    for (int s = 0; s < MapScene::kSubZoneSlots; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        eng::Sprite* portal = map->portal(s);
        const eng::Sprite* planet = map->planet(s / 2);
        const float w = planet->getBoundingBox().size.width;
        EXPECT_FLOAT_EQ(portal->getScale(), 0.3f * kSx);
        if (spots[s].placed) {
            EXPECT_NEAR(portal->getPositionX(), planet->getPositionX() + spots[s].dx * w, 1e-3f);
            EXPECT_NEAR(portal->getPositionY(), planet->getPositionY() + spots[s].dy * w, 1e-3f);
        }
        EXPECT_EQ(map->subZoneItem(s)->getPosition(), portal->getPosition());
        EXPECT_FLOAT_EQ(map->subZoneItem(s)->getScale(), 0.7f * kSx);

        eng::Label* label = map->subZoneLabel(s);
        EXPECT_EQ(label->getString(), spots[s].text);
        EXPECT_FLOAT_EQ(label->getFontSize(), 10);
        const float offset =
            0.5f * portal->getBoundingBox().size.height + label->getBoundingBox().size.height;
        // Centred on its portal unless that would cut it at the screen's edge (zone 4's HARD on
        // the right, the hidden ones): then moved in, whole, 4 scaled points from that edge.
        const float halfWidth = 0.5f * label->getBoundingBox().size.width;
        const float margin = 4 * kSx;
        if (portal->getPositionX() + halfWidth > 960 - margin) {
            EXPECT_NEAR(label->getBoundingBox().maxX(), 960 - margin, 1e-3f);
        } else if (portal->getPositionX() - halfWidth < margin) {
            EXPECT_NEAR(label->getBoundingBox().minX(), margin, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(label->getPositionX(), portal->getPositionX());
        }
        if (s == 6) {
            EXPECT_LT(label->getPositionX(), portal->getPositionX());
        }
        EXPECT_NEAR(label->getPositionY(), portal->getPositionY() + (spots[s].labelAbove ? offset : -offset),
                    1e-3f);
    }
}

TEST_F(MapTest, RotateSpriteFacesAlongTheLineAndMirrorsUnlessTheTargetIsToTheRight) {
    MapScene* map = openMap(0);
    struct Case {
        eng::Vec2 target;
        float rotation;
        bool flipped;
    };
    // The rotation is minus the arctangent of y / x, so opposite directions share an angle and the
    // flip tells them apart: (10, 10) and (-10, -10) both give -45, but only the second is
    // mirrored. Straight up has x = 0, which counts as not to the right, hence -90 with a flip.
    const Case cases[] = {{{10, 10}, -45, false},  {{-10, 10}, 45, true},  {{10, 0}, 0, false},
                          {{-10, -10}, -45, true}, {{10, -10}, 45, false}, {{0, 10}, -90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target.x) + ", " + std::to_string(c.target.y));
        auto node = eng::Sprite::create("pathWay.png");
        map->addChild(node);
        MapScene::rotate_sprite(*node, c.target);
        runFrames(1);
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3f);
        EXPECT_EQ(node->isFlippedX(), c.flipped);
    }
}

TEST_F(MapTest, ScalePathStretchesOnlyAlongXAndCentresBetweenTheEnds) {
    auto path = eng::Sprite::create("pathWay.png");
    // A starting scale other than 1 shows that x is overwritten, not multiplied, and that y is
    // left as it was.
    path->setScale(3.0f);
    auto from = eng::Node::create();
    auto to = eng::Node::create();
    from->setPosition(10, 20);
    to->setPosition(310, 420);
    MapScene::scalePathX(*path, *from, *to);
    // The ends differ by 300 and 400, so the distance is 500.
    EXPECT_FLOAT_EQ(path->getScaleX(), 500 / path->getContentSize().width);
    EXPECT_FLOAT_EQ(path->getScaleY(), 3.0f);
    EXPECT_EQ(path->getPosition(), (eng::Vec2{160, 220}));
}

TEST_F(MapTest, HangarButtonHangsFromTheTopLeftCornerAndReplacesTheMapWithTheHangar) {
    MapScene* map = openMap(0);
    eng::MenuItemSprite* item = map->hangarItem();
    EXPECT_EQ(item->getAnchorPoint(), (eng::Vec2{0, 1}));
    EXPECT_EQ(item->getPosition(), (eng::Vec2{0, 640}));
    EXPECT_FLOAT_EQ(item->getScale(), kSx);
    // The backing picture is a sibling of the menu that holds the item, hence the two steps up.
    const auto backs = childrenShowing(*item->getParent()->getParent(), "upgradesBt_back.png");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_FLOAT_EQ(backs[0]->getOpacity(), 100);
    EXPECT_EQ(backs[0]->getAnchorPoint(), (eng::Vec2{0, 1}));
    EXPECT_EQ(backs[0]->getPosition(), (eng::Vec2{0, 640}));
    EXPECT_EQ(item->getParent()->getParent()->getLocalZOrder(), 1);

    ASSERT_TRUE(press("upgradesBt.png"));
    runFrames(1);
    // A single entry means the map was replaced; a battle, in contrast, is pushed on top of it.
    EXPECT_EQ(screens(), std::vector<std::string>{"UpgradeMenuScene2"});
    // Reached from the map ("playAgain" false): its corner button leads back to the map.
    EXPECT_NE(findItem("goToMapPanel.png"), nullptr);
    EXPECT_EQ(findItem("playPanel.png"), nullptr);
}

TEST_F(MapTest, TappingAClosedZoneOrAPortalDoesNothing) {
    MapScene* map = openMap(1);
    std::vector<eng::Vec2> taps;
    for (int i = 1; i < MapScene::kZones; ++i) {
        const eng::Rect box = map->planet(i)->getWorldBoundingBox();
        taps.push_back({box.midX(), box.midY()});
    }
    // Portals that lie outside the (larger) touch box of the open zone.
    const eng::Rect openBox = map->zoneItem(0)->getWorldBoundingBox();
    // Steps through the HARD slots, as the EXTREME portals are hidden.
    for (int s = 0; s < MapScene::kSubZoneSlots; s += 2) {
        const eng::Rect box = map->portal(s)->getWorldBoundingBox();
        if (!openBox.containsPoint({box.midX(), box.midY()})) taps.push_back({box.midX(), box.midY()});
    }
    // Three closed planets plus at least two portals, so the checks below cannot pass for want of
    // taps.
    ASSERT_GE(taps.size(), 5u);
    for (const eng::Vec2& p : taps) {
        tap(p.x, p.y);
        runFrames(1);
    }
    EXPECT_FALSE(map->isLoading());
    EXPECT_FALSE(store->has("current_zone"));
    EXPECT_FALSE(store->has("current_subZone"));
}

TEST_F(MapTest, FirstStarOnTheFirstFrame) {
    MapScene* map = openMap(0);
    EXPECT_EQ(childrenShowing(*map, "bg_star_").size(), 1u);
    // The next star is due between one second, inclusive, and three seconds, exclusive, after the
    // current time in milliseconds.
    EXPECT_GE(map->nextStarTime(), clock.nowMs() + 1000);
    EXPECT_LT(map->nextStarTime(), clock.nowMs() + 3000);
}

TEST_F(MapTest, ChoosingAZoneStoresItShowsTwoLoadingPicturesThenPushesTheBattle) {
    MapScene* map = openMap(2);
    // Holding a shared pointer keeps the layer alive after the map drops it, so its missing parent
    // can be checked.
    std::shared_ptr<eng::Node> mapLayer = map->mapLayer()->shared_from_this();

    // A copy of the generator foretells the draw without advancing the real one. It must be taken
    // before the press, and the picture must be the first thing drawn from it: a draw of 6 gives 6
    // % 4 + 1 = 3.
    eng::Random48 draws = eng::globalRandom();
    ASSERT_TRUE(press("zone2_world.png"));
    const int first = static_cast<int>(draws.next31() % 4) + 1;
    EXPECT_EQ(store->getInteger("current_zone"), 2);
    EXPECT_EQ(store->getInteger("current_subZone"), 0);
    // Tells a stored 0 apart from a key that was never written.
    EXPECT_TRUE(store->has("current_subZone"));
    EXPECT_TRUE(map->isLoading());
    EXPECT_EQ(mapLayer->getParent(), nullptr);

    auto pictures = childrenShowing(*map, "loadingScreen");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(imageOf(*pictures[0]), "loadingScreen" + std::to_string(first) + "_2.png");
    EXPECT_FLOAT_EQ(pictures[0]->getScale(), 0.8f * kSx);
    EXPECT_EQ(pictures[0]->getPosition(), (eng::Vec2{480, 320}));
    EXPECT_EQ(pictures[0]->getLocalZOrder(), 1);
    // Everything else went: only stars may join the picture.
    for (const auto& child : map->getChildren())
        EXPECT_TRUE(child.get() == pictures[0] || imageOf(*child).rfind("bg_star_", 0) == 0)
            << imageOf(*child);

    int second = 0;
    int frames = 1;
    // The limit of four seconds of frames ends the loop if the second picture never comes.
    while (second == 0 && frames < 4 * 60) {
        // Copied anew before each frame, because other draws may have moved the generator on since
        // the last one. The copy that counts is from the start of the frame in which the second
        // picture appears.
        eng::Random48 before = eng::globalRandom();
        runFrames(1);
        ++frames;
        pictures = childrenShowing(*map, "loadingScreen");
        if (pictures.size() == 2) second = static_cast<int>(before.next31() % 2) + 1;
    }
    ASSERT_EQ(pictures.size(), 2u);
    // Three seconds give or take two and a half frames, which accepts 178 to 182 frames.
    EXPECT_NEAR(frames / 60.0, 3.0, 2.5 / 60);
    EXPECT_EQ(imageOf(*pictures[1]), "loadingScreen" + std::to_string(second) + "_2.png");
    EXPECT_EQ(pictures[1]->getPosition(), pictures[0]->getPosition());
    EXPECT_FLOAT_EQ(pictures[1]->getScale(), pictures[0]->getScale());

    // The battle opens one frame after the second picture appears, so that picture gets a frame of
    // its own first.
    runFrames(1);
    EXPECT_EQ(screens(), (std::vector<std::string>{"MapScene", "HelloWorld"}));
}

// A lost run leaves its death's slow motion (0.5) and half-volume music behind; a quit from the
// pause overlay may leave a hint card's or the special laser's. The map runs at full speed.
TEST_F(MapTest, AfterASlowedBattleTheLoadingStillTakesThreeSeconds) {
    for (const float leftBehind : {0.5f, 0.25f, 0.05f}) {
        restart();
        director->setTimeScale(leftBehind);
        // restart() keeps the audio object, so the volume is lowered again on every pass.
        audio.setBackgroundMusicVolume(0.5f);
        openMap(1);
        EXPECT_FLOAT_EQ(director->getTimeScale(), 1.0f) << leftBehind;
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f) << leftBehind;
        ASSERT_TRUE(press("zone1_world.png"));
        // A time scale of 0.5 left in place would stretch the three seconds to six, and the battle
        // would not be open yet.
        runSeconds(3.1);
        EXPECT_EQ(screens(), (std::vector<std::string>{"MapScene", "HelloWorld"})) << leftBehind;
    }
}

TEST_F(MapTest, StarsKeepComingBeneathTheLoadingPictures) {
    MapScene* map = openMap(1);
    ASSERT_TRUE(press("zone1_world.png"));
    const double before = map->nextStarTime();
    // Stops short of the three seconds at which the second picture comes, so the map is still the
    // running scene.
    runSeconds(2.9);
    EXPECT_GT(map->nextStarTime(), before);
    // The loading pictures have order 1, so stars at 0 are drawn beneath them.
    for (eng::Node* star : childrenShowing(*map, "bg_star_")) EXPECT_EQ(star->getLocalZOrder(), 0);
}

}  // namespace
