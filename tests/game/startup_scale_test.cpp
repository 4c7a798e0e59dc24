// Start-up: the screen scale factors, the launch steps and the choice of the first screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/store/key_value_store.h"
#include "game/ads/ad_setup.h"
#include "game/app/app_delegate.h"
#include "game/app/screens.h"
#include "game/common/game_manager.h"
#include "support/game_fixture.h"

namespace {

// Checks the screen scale arithmetic on CGameManager directly, then whole launches through
// AppDelegate on the fixture's 960 x 640 director. A launch only hands over its first scene, so a
// frame has to run before the running scene can be examined. CGameManager is one shared instance
// whose factors survive from test to test, so a test must set them or launch before it reads them.
// In a row of the table, the visible size goes in and the other three values are expected out.
struct ScaleCase {
    eng::Size visible;
    float factor;
    float scaleX;
    float scaleY;
};

// Both class boundaries from each side: an area of exactly 614400 is still the normal class,
// one point more is large; exactly 153600 is already small.
const ScaleCase kScaleCases[] = {
    {{960, 640}, 0.5f, 2.0f, 2.0f},
    {{614401, 1}, 0.55f, 614401 / (0.55f * 960), 1 / (0.55f * 640)},
    {{1280, 720}, 0.55f, 1280 / 528.0f, 720 / 352.0f},
    {{480, 320}, 0.45f, 480 / 432.0f, 320 / 288.0f},
    {{153601, 1}, 0.5f, 153601 / 480.0f, 1 / 320.0f},
    {{800, 480}, 0.5f, 800 / 480.0f, 1.5f},
    {{320, 240}, 0.45f, 320 / 432.0f, 240 / 288.0f},
};

// The area picks the factor, and each scale is the visible side divided by the factor times 960 or
// 640. For 1280 x 720 the area is 921600, above 614400, so the factor is 0.55 and the scales are
// 1280 / 528 = 2.42 and 720 / 352 = 2.05.
TEST(ScaleFactors, ScreenClassByAreaAndFactorsFromTheVisibleSize) {
    CGameManager* manager = CGameManager::Instance();
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(std::to_string(c.visible.width) + " x " + std::to_string(c.visible.height));
        manager->SetUpScaleFactors(c.visible);
        EXPECT_FLOAT_EQ(manager->GetScreenClassFactor(), c.factor);
        EXPECT_FLOAT_EQ(manager->GetScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(manager->GetScaleY(), c.scaleY);
    }
}

// 480 x 320 has exactly the area 153600, so the factor is 0.45 and the scale is 480 / (0.45 * 960)
// = 480 / 432 = 1.111.
TEST(ScaleFactors, ReferenceScreenOfTheSmallClassIsNotOne) {
    CGameManager::Instance()->SetUpScaleFactors(eng::Size{480, 320});
    EXPECT_NEAR(CGameManager::Instance()->GetScaleX(), 1.111f, 0.001f);
}

class StartupTest : public GameFixture {
protected:
    // The settings source is set through a free function, not on the fixture's director, so
    // TearDown has to put the process's own source back for the tests that follow.
    void SetUp() override { ads::setMenuSettingsSource({nullptr, ""}); }
    void TearDown() override { ads::setMenuSettingsSource(ads::processSettingsSource()); }

    void freshDirector() {
        // The old director goes first; assigning alone would build the new one while the old one
        // still existed. The store is attached again with its contents, so a value saved by an
        // earlier launch is still there.
        director.reset();
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
    }

    // The first scene is shown once the frame after the launch has run.
    std::string launch(const std::string& firstScreen, bool* ok = nullptr) {
        AppDelegate app;
        app.setFirstScreen(firstScreen);
        const bool launched = app.applicationDidFinishLaunching();
        if (ok) *ok = launched;
        runFrames(1);
        eng::Scene* scene = director->getRunningScene();
        // Gives the type name of the scene's first child, or an empty string when no scene runs or
        // it has no children, so a failed launch shows as a name mismatch and not as a crash.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->typeName() : "";
    }
};

TEST_F(StartupTest, LaunchPreparesTheSurfaceAndShowsTheSplashFirst) {
    ASSERT_FALSE(director->hasView());
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    const eng::SurfaceAttributes& s = director->surfaceAttributes();
    EXPECT_EQ((std::vector<int>{s.red, s.green, s.blue, s.alpha, s.depth, s.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(director->viewTitle(), "My Game");
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 60.0);
    // Written before the splash exists.
    EXPECT_TRUE(store->getBool("FirstGame"));
    // The launch has queued its scene but no frame has run yet, so nothing is running.
    EXPECT_EQ(director->getRunningScene(), nullptr);

    runFrames(1);
    ASSERT_EQ(director->sceneStack().size(), 1u);
    EXPECT_STREQ(director->getRunningScene()->getChildren().front()->typeName(), "CSplashLayer");
}

TEST_F(StartupTest, LaterLaunchesLeaveTheFirstGameFlagUntouched) {
    // Stored as an integer, the flag reads true; a rewrite would turn it into a boolean entry.
    store->setInteger("FirstGame", 1);
    launch("splash");
    const auto entries = store->entries();
    // Exactly one entry also proves that the launch stored nothing under another key.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, eng::KeyValueStore::Entry::Integer);
}

TEST_F(StartupTest, AnExistingViewIsKept) {
    // With a view made beforehand, the launch must not put its own title, "My Game", in place of
    // this one.
    director->createView("Podstorm");
    launch("splash");
    EXPECT_EQ(director->viewTitle(), "Podstorm");
}

TEST_F(StartupTest, FirstScreenByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"splash", "CSplashLayer"}, {"menu", "MainMenu"}, {"map", "MapScene"}, {"bonus", "BonusStage"}};
    for (const auto& [name, layer] : cases) {
        SCOPED_TRACE(name);
        // Each row gets its own director, so a layer left by the row before cannot pass for this
        // one.
        freshDirector();
        bool ok = false;
        EXPECT_EQ(launch(name, &ok), layer);
        EXPECT_TRUE(ok);
    }
}

// Three answers have to agree for each listed name: whether createScreen returns something, what
// screenIsBuilt says and whether the launch succeeds. No expected list is kept here, so the test
// holds as screens are added.
TEST_F(StartupTest, LaunchFailsExactlyWhenTheScreenCannotBeMade) {
    for (const std::string& name : screenNames()) {
        SCOPED_TRACE(name);
        const bool exists = createScreen(name) != nullptr;
        EXPECT_EQ(screenIsBuilt(name), exists);
        freshDirector();
        AppDelegate app;
        app.setFirstScreen(name);
        EXPECT_EQ(app.applicationDidFinishLaunching(), exists);
    }
}

TEST_F(StartupTest, UnknownScreenNamesMakeNothing) {
    for (const char* name : {"", "Splash", "zone map", "crafting", "mining"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(createScreen(name), nullptr);
        EXPECT_FALSE(screenIsBuilt(name));
        AppDelegate app;
        app.setFirstScreen(name);
        EXPECT_FALSE(app.applicationDidFinishLaunching());
    }
}

TEST_F(StartupTest, ScreenNamesAreTheStartChoicesBesideTheSplash) {
    EXPECT_EQ(screenNames(), (std::vector<std::string>{"menu", "map", "battle", "hangar", "bonus"}));
    // The splash can be made by name although the list leaves it out.
    EXPECT_NE(createScreen("splash"), nullptr);
}

TEST_F(StartupTest, StartingPastTheSplashStillComputesTheScaleFactors) {
    // Plants wrong factors first: 100 x 100 gives 100 / 432 = 0.23 across. The 2.0 expected below,
    // 960 / 480, can then only come from the launch.
    CGameManager::Instance()->SetUpScaleFactors(eng::Size{100, 100});
    launch("map");
    EXPECT_FLOAT_EQ(CGameManager::Instance()->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(CGameManager::Instance()->GetScaleY(), 2.0f);
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director->isInBackground());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director->isInBackground());
}

}  // namespace
