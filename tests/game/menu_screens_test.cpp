// The splash and the main menu: the logo's hold and fade, the store defaults, the items, the
// music and the star field.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/ads/ad_service.h"
#include "game/ads/ad_setup.h"
#include "game/app/main_menu.h"
#include "game/app/splash_layer.h"
#include "game/common/game_manager.h"
#include "game/map/map_scene.h"
#include "support/game_fixture.h"
#include "support/node_queries.h"

namespace {

// Gives the type name of the front child of the running scene, or an empty string when no scene
// runs or the scene has no children. While a cross-fade is under way the splash test expects the
// incoming screen here, not the one being left.
std::string topScreen(const eng::Director& d) {
    const eng::Scene* scene = d.getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->typeName() : "";
}

// Brings both screens to the same start: empty ad settings, no ad service and fresh scale factors.
// A test that plants values in the store has to do so before openMenu(), because the menu corrects
// them as it opens.
class FrontScreens : public GameFixture {
protected:
    void SetUp() override {
        // No credentials: the service stays off and nothing from the machine leaks in.
        ads::setMenuSettingsSource({nullptr, ""});
        ads::installAdService(nullptr);
        // The splash test feeds the shared manager a 100 x 100 size, so the factors are computed
        // anew before each test that checks scaled sizes.
        CGameManager::Instance()->SetUpScaleFactors();
    }
    // The settings source is global. Without this, tests that run later in the same process would
    // still get the empty one.
    void TearDown() override { ads::setMenuSettingsSource(ads::processSettingsSource()); }

    // The menu comes back after one frame has run, so the first star exists and both items have
    // bobbed one step. Tests that measure time or position have to count that frame.
    MainMenu* openMenu() {
        director->runWithScene(MainMenu::createScene());
        runFrames(1);
        return running<MainMenu>();
    }

    const float sx = 2.0f;  // 960 x 640: the normal class
};

// --- splash ---

TEST_F(FrontScreens, SplashComputesTheFactorsAndShowsTheLogo) {
    // Factors for a wrong size are planted first, so the 2.0 expected below shows that the splash
    // computed them again.
    CGameManager::Instance()->SetUpScaleFactors(eng::Size{100, 100});
    director->runWithScene(CSplashLayer::scene());
    runFrames(1);
    CSplashLayer* splash = running<CSplashLayer>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(CGameManager::Instance()->GetScaleX(), 2.0f);

    const auto logos = childrenShowing(*splash, "orvo.png");
    // An ASSERT rather than an EXPECT, because logos[0] must not be read from an empty vector.
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0]->getPosition(), (eng::Vec2{480, 320}));
    EXPECT_FLOAT_EQ(logos[0]->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(logos[0]->getScaleY(), 2.0f);
    EXPECT_EQ(logos[0]->getLocalZOrder(), 1);

    // The music is only made ready; the main menu starts it.
    EXPECT_EQ(audio.preloadedMusic(), std::vector<std::string>{"bgmusic.wav"});
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(FrontScreens, SplashHoldsOneSecondThenCrossFadesForHalfASecond) {
    director->runWithScene(CSplashLayer::scene());
    // The steps stand on either side of each limit: 0.95 s is before the end of the hold, 1.05 s
    // is just into the fade, 1.45 s is still inside it and 1.55 s is past its end at 1.5 s.
    runSeconds(0.95);
    EXPECT_EQ(topScreen(*director), "CSplashLayer");
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(director->hasView());

    runSeconds(0.1);
    EXPECT_EQ(topScreen(*director), "MainMenu");
    EXPECT_TRUE(director->isInTransition());
    // One scene on the stack means that the menu replaced the splash and was not pushed on top of
    // it.
    ASSERT_EQ(director->sceneStack().size(), 1u);
    // Leaving makes sure there is a view to fade on.
    EXPECT_EQ(director->viewTitle(), "My Game");

    runSeconds(0.4);
    EXPECT_TRUE(director->isInTransition());
    runSeconds(0.1);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(topScreen(*director), "MainMenu");
}

// --- main menu ---

TEST_F(FrontScreens, MenuCorrectsAnOddStore) {
    // Each value tries another rule: a filled slot 1 keeps its 2, an empty slot 2 gets 3, the
    // count goes from 5 back to 2 and the flag is cleared.
    store->setInteger("equip1", 2);
    store->setInteger("equip2", 0);
    store->setInteger("equips", 5);
    store->setBool("playAgain", true);
    openMenu();
    EXPECT_EQ(store->getInteger("equip1"), 2);
    EXPECT_EQ(store->getInteger("equip2"), 3);
    EXPECT_EQ(store->getInteger("equips"), 2);
    EXPECT_FALSE(store->getBool("playAgain"));
}

TEST_F(FrontScreens, MenuStartsTheMusicOnlyWhenNoneIsPlaying) {
    openMenu();
    EXPECT_EQ(audio.currentMusic(), "bgmusic.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_EQ(audio.preloadedEffects(), (std::vector<std::string>{"button.wav", "error.wav"}));

    // With another track playing, a second menu must leave it alone. The replacement needs a frame
    // to run before the result can be seen.
    audio.playBackgroundMusic("boss_battle.wav", true);
    director->replaceScene(MainMenu::createScene());
    runFrames(1);
    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
}

TEST_F(FrontScreens, MenuLayout) {
    MainMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);

    const auto backgrounds = childrenShowing(*menu, "galaxy_BG_1.png");
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0]->getPosition(), (eng::Vec2{480, 320}));
    EXPECT_EQ(backgrounds[0]->getColor(), (eng::Color3B{96, 96, 96}));
    EXPECT_FLOAT_EQ(backgrounds[0]->getScaleX(), sx);
    EXPECT_EQ(backgrounds[0]->getLocalZOrder(), 0);

    const auto logos = childrenShowing(*menu->frontLayer(), "vell_logo.png");
    ASSERT_EQ(logos.size(), 1u);
    // 640 * 4 / 5 puts the logo at a height of 512.
    EXPECT_EQ(logos[0]->getPosition(), (eng::Vec2{480, 640 * 4 / 5.0f}));
    EXPECT_FLOAT_EQ(logos[0]->getScale(), sx);
    EXPECT_EQ(menu->frontLayer()->getLocalZOrder(), 1);

    eng::MenuItemLabel* play = menu->playItem();
    EXPECT_EQ(play->getLabel()->getString(), "PLAY");
    EXPECT_EQ(play->getLabel()->getFont(), "ka1.ttf");
    EXPECT_FLOAT_EQ(play->getLabel()->getFontSize(), 20);
    EXPECT_EQ(play->getLabel()->getColor(), (eng::Color3B{253, 192, 130}));
    EXPECT_FLOAT_EQ(play->getScale(), sx);
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(play->isEnabled());

    eng::MenuItemLabel* coop = menu->coopItem();
    EXPECT_EQ(coop->getLabel()->getString(), "COOP BATTLE");
    EXPECT_EQ(coop->getLabel()->getColor(), eng::colors::gray);
    EXPECT_FALSE(coop->isVisible());
    EXPECT_FALSE(coop->isEnabled());
    const float playHeight = play->getBoundingBox().size.height;
    EXPECT_FLOAT_EQ(coop->getPositionX(), 480);
    // Both items have already bobbed one frame. Their steps are almost the same size, so the
    // distance between them still matches within the tolerance.
    EXPECT_NEAR(coop->getPositionY(), play->getPositionY() - 2 * playHeight, 0.01f);
    // The checks on the small label sit inside a search. This flag makes the test fail if the
    // label is not found and they never run.
    bool hasInternet = false;
    for (const auto& child : coop->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child.get());
            label && label->getString() == "(INTERNET)") {
            hasInternet = true;
            EXPECT_EQ(label->getFont(), "Minecraftia-Regular.ttf");
            EXPECT_FLOAT_EQ(label->getFontSize(), 10);
            EXPECT_FLOAT_EQ(label->getPositionX(), coop->getContentSize().width / 2);
            EXPECT_LE(label->getBoundingBox().maxY(), 0.01f);  // under the item's text
        }
    EXPECT_TRUE(hasInternet);
    EXPECT_FALSE(press("COOP BATTLE"));
}

// The bob is linear: one second up by 0.15 of the item's height and one second down. An item 40
// high would rise 6 in 60 frames, or 0.1 a frame.
TEST_F(FrontScreens, PlayAndCoopBobUpAndDownOverTwoSeconds) {
    MainMenu* menu = openMenu();
    eng::MenuItemLabel* play = menu->playItem();
    // The first frame has moved it by one step already; measure from the start.
    const float startY = 640 * 0.4f;
    const float rise = 0.15f * play->getBoundingBox().size.height;
    const float coopRise = 0.15f * menu->coopItem()->getBoundingBox().size.height;
    // Takes back the one step that openMenu() has already run, 1/60 of the rise, to get the height
    // at which the item began.
    const float coopStart = menu->coopItem()->getPositionY() - coopRise / 60;
    // With the frame from openMenu() this makes 30 frames, half the way up. The next two runs end
    // at frame 60, the top, and at frame 120, back at the start.
    runFrames(29);
    EXPECT_NEAR(play->getPositionY(), startY + rise / 2, 0.01f);
    runFrames(30);
    EXPECT_NEAR(play->getPositionY(), startY + rise, 0.01f);
    runFrames(60);
    EXPECT_NEAR(play->getPositionY(), startY, 0.01f);
    EXPECT_NEAR(menu->coopItem()->getPositionY(), coopStart, 0.01f);
    EXPECT_EQ(play->getPositionX(), 480);
}

TEST_F(FrontScreens, PlayClicksAndReplacesTheMenuByTheMap) {
    openMenu();
    ASSERT_TRUE(press("PLAY"));
    ASSERT_FALSE(audio.effects().empty());
    // The id is copied from the played effect itself, so the comparison covers the other fields
    // without fixing the id.
    EXPECT_EQ(audio.effects().back(),
              (eng::PlayedEffect{"button.wav", false, 1.0f, 0.0f, 1.0f, audio.effects().back().id}));
    runFrames(1);
    EXPECT_EQ(topScreen(*director), "MapScene");
    EXPECT_EQ(director->sceneStack().size(), 1u);
    EXPECT_FALSE(director->isInTransition());
}

TEST_F(FrontScreens, FirstStarOnTheFirstFrameThenOneEveryOneToThreeSeconds) {
    MainMenu* menu = openMenu();
    ASSERT_EQ(childrenShowing(*menu, "bg_star_").size(), 1u);

    // Watch the next-star time move: each new star sets it 1 to 3 s after the frame that made it.
    std::vector<double> made{clock.nowMs()};
    double next = menu->nextStarTime();
    EXPECT_GE(next, made.back() + 1000);
    EXPECT_LT(next, made.back() + 3000);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        runFrames(1);
        // A changed due time is the sign of a new star. The new time is at least 1000 ms after a
        // frame that is already past the old one, so the two can't be equal.
        if (menu->nextStarTime() != next) {
            const double now = clock.nowMs();
            EXPECT_GT(now, next);
            EXPECT_LE(now, next + 1000.0 / 60 + 1e-6);  // on the first frame past the due time
            EXPECT_GE(menu->nextStarTime(), now + 1000);
            EXPECT_LT(menu->nextStarTime(), now + 3000);
            made.push_back(now);
            next = menu->nextStarTime();
        }
    }
    // The loop covers 60 s. Gaps of 3 s plus at most one frame give at least 19 more stars after
    // the first, and gaps of 1 s give at most 60 more.
    EXPECT_GE(made.size(), 20u);
    EXPECT_LE(made.size(), 61u);
}

TEST_F(FrontScreens, StarsAreDimSmallInsideTheWindowAndLiveFiveToTwentySeconds) {
    MainMenu* menu = openMenu();
    // Weak pointers, so that the test does not keep a star alive after the menu has dropped it.
    std::vector<std::weak_ptr<eng::Node>> stars;
    std::vector<double> born;
    std::vector<double> gone;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        for (eng::Node* star : childrenShowing(*menu, "bg_star_")) {
            bool known = false;
            // The lock of a destroyed star gives null and matches no live node, so a new star at a
            // reused address still counts as new.
            for (const auto& s : stars) known = known || s.lock().get() == star;
            if (known) continue;
            stars.push_back(star->shared_from_this());
            born.push_back(clock.nowMs());
            // 0 stands for a star that is still there; the loop after the frame puts in the time
            // when it goes.
            gone.push_back(0);
            EXPECT_EQ(star->getColor(), (eng::Color3B{96, 96, 96}));
            EXPECT_GE(star->getScale(), 0.1f * sx);
            EXPECT_LT(star->getScale(), 0.5f * sx);
            const eng::Rect box = star->getBoundingBox();
            EXPECT_GE(star->getPositionX(), 2 * box.size.width);
            EXPECT_LT(star->getPositionX(), 960 - 2 * box.size.width);
            EXPECT_GE(star->getPositionY(), 2 * box.size.height);
            EXPECT_LT(star->getPositionY(), 640 - 2 * box.size.height);
            EXPECT_FALSE(star->getRunningActionTags().empty());
        }
        runFrames(1);
        for (size_t i = 0; i < stars.size(); ++i) {
            auto star = stars[i].lock();
            // A star is over when it is destroyed or has lost its parent, whichever is seen first.
            // The test on 0 keeps the first time.
            if (gone[i] == 0 && (!star || !star->getParent())) gone[i] = clock.nowMs();
        }
        // There is no cap: the count stays bounded by the lifetimes alone.
        ASSERT_LE(childrenShowing(*menu, "bg_star_").size(), 21u);
    }
    size_t finished = 0;
    for (size_t i = 0; i < stars.size(); ++i) {
        // Stars still alive at the end have no known lifetime and are left out.
        if (gone[i] == 0) continue;
        ++finished;
        EXPECT_GE(gone[i] - born[i], 5000 - 1000.0 / 60) << "star " << i;
        EXPECT_LE(gone[i] - born[i], 20000 + 2000.0 / 60) << "star " << i;
    }
    // Stars born in about the first 70 of the 90 seconds must be over by now. Even with gaps of 3
    // s that is more than 20.
    EXPECT_GE(finished, 20u);
}

}  // namespace
