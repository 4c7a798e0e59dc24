// The dimmed galaxy picture that the main menu, the zone map and the hangar put behind everything.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/director.h"
#include "game/app/main_menu.h"
#include "game/common/game_manager.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/map/map_scene.h"
#include "support/game_fixture.h"
#include "support/node_queries.h"

namespace {

class GalaxyBackdrop : public GameFixture {
protected:
    // A window of another shape than the default, so the two scale factors differ.
    void useWindow(eng::Size window) {
        director = std::make_unique<eng::Director>(window, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
        CGameManager::Instance()->SetUpScaleFactors();
    }
};

TEST_F(GalaxyBackdrop, EachFrontScreenCentresItStretchedByBothScaleFactors) {
    const struct {
        const char* screen;
        std::function<eng::ScenePtr()> scene;
    } cases[] = {
        {"menu", &MainMenu::createScene},
        {"map", &MapScene::createScene},
        {"hangar", &UpgradeMenuScene2::createScene2},
    };
    for (const eng::Size window : {eng::Size{1280, 720}, eng::Size{800, 800}}) {
        useWindow(window);
        const float sx = CGameManager::Instance()->GetScaleX();
        const float sy = CGameManager::Instance()->GetScaleY();
        for (const auto& c : cases) {
            director->runWithScene(c.scene());
            runFrames(1);
            const eng::Node* layer = director->getRunningScene()->getChildren().front().get();
            const auto backdrops = childrenShowing(*layer, "galaxy_BG_1.png");
            ASSERT_EQ(backdrops.size(), 1u) << c.screen;
            const eng::Node& backdrop = *backdrops[0];
            EXPECT_EQ(backdrop.getPosition(), (eng::Vec2{window.width / 2, window.height / 2})) << c.screen;
            EXPECT_FLOAT_EQ(backdrop.getScaleX(), sx) << c.screen;
            EXPECT_FLOAT_EQ(backdrop.getScaleY(), sy) << c.screen;
            EXPECT_EQ(backdrop.getColor(), (eng::Color3B{96, 96, 96})) << c.screen;
            EXPECT_EQ(backdrop.getLocalZOrder(), 0) << c.screen;
        }
    }
}

}  // namespace
