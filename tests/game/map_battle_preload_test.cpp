// The loading picture between the map and a battle has the battle's sheets and pictures decoded,
// so the battle's first frame decodes none; drawn through the offscreen renderer, as the window.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/drawing/sdl_offscreen.h"
#include "game/battle/hello_world.h"
#include "game/common/game_manager.h"
#include "game/map/map_scene.h"
#include "support/game_fixture.h"

namespace {

class BattlePreloadTest : public GameFixture {
protected:
    void SetUp() override {
        CGameManager::Instance()->SetUpScaleFactors();
        ASSERT_TRUE(screen.ok()) << screen.error();
    }
    void drawFrame() {
        runFrames(1);
        screen.render(*director);
    }
    unsigned long decodes() const { return screen.backend()->textureCache().decodeCount(); }

    eng::sdl::OffscreenRenderer screen{eng::Size{960, 640}};
};

TEST_F(BattlePreloadTest, TheBattlesFirstFrameAfterTheLoadingPictureDecodesNothing) {
    // Each zone has its own arena and monster art.
    for (int zone = 1; zone <= MapScene::kZones; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        eng::resources().clearCaches();
        screen.backend()->clearCaches();
        store->setInteger("accomplishedZone", MapScene::kZones + 1);
        director->runWithScene(MapScene::createScene());
        drawFrame();
        ASSERT_TRUE(press("zone" + std::to_string(zone) + "_world.png"));
        const unsigned long atLoading = decodes();
        // Drawn up to the frame that opens the battle, which is not drawn yet.
        for (int frames = 0; frames < 5 * 60; ++frames) {
            runFrames(1);
            if (running<HelloWorld>()) break;
            screen.render(*director);
        }
        ASSERT_NE(running<HelloWorld>(), nullptr);
        const unsigned long beforeBattle = decodes();
        // Every sheet and picture of the battle was decoded behind the loading picture.
        EXPECT_GT(beforeBattle - atLoading, 40u);

        screen.render(*director);
        EXPECT_EQ(decodes(), beforeBattle);
        director->popScene();
        runFrames(1);
    }
}

TEST_F(BattlePreloadTest, ABattleOpenedWithoutTheLoadingPictureDecodesOnItsFirstFrame) {
    director->runWithScene(HelloWorld::createScene());
    runFrames(1);
    const unsigned long before = decodes();
    screen.render(*director);
    EXPECT_GT(decodes(), before + 5);
}

}  // namespace
