// The end of a run: the death, the continue offer, the revive, the result screens with their
// banking and count-up, and the ways out of the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/core/input/keys.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/end/run_banking.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/map/map_scene.h"
#include "game/progress/progress_keys.h"

namespace {

// Plays battles to their end and checks what a run pays, banks and shows. SetUp leaves a started
// battle with a silent gun and an empty field, so the score a test sets is not added to by kills.
// From there a test usually sets runScore, lets the pod die with dieAndWait, and answers the offer
// or reads the result. Tests that replace the scene must fetch `battle` again, because the old
// pointer belongs to the scene that was replaced. Waits are in clock time, while a death halves
// the speed of the battle.
class EndOfRun : public BattleFixture {
protected:
    void SetUp() override {
        // No hint card: its slow motion would stretch every wait below.
        for (auto key : {keys::kTutorial1, keys::kTutorial2, keys::kTutorial3})
            store->setBool(std::string(key), true);
        openBattle();
        startByTap();
        // Kills (by the gun, or the revive's blast) would add to the run score the continues are
        // paid from.
        holdFire();
        emptyField();
    }

    // Runs frames until `done` holds; false when it did not within `seconds` of clock.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // The limit is counted in frames at 60 a second, so 5 seconds is at most 300 frames. The
        // condition is tested before each frame, so one that already holds costs none, and once
        // more after the last.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }

    bool offerShown() const { return battle->continueOffer.yes->isVisible() && findItem("YES") != nullptr; }
    // The title can still be null before a result has opened, so the pointer is tested first.
    bool resultShown() const { return battle->result.title && battle->result.title->isVisible(); }

    // The pod dies and the battle runs until the offer or the result opens.
    void dieAndWait() {
        battle->gameover();
        // The offer takes about 3 s of clock to open, so 5 leaves room. A failed ASSERT returns
        // from this helper only, and the calling test runs on.
        ASSERT_TRUE(runUntil([&] { return offerShown() || resultShown(); }, 5));
    }

    // YES, then the battle runs until the pod can die again.
    void continueAndRecover() {
        ASSERT_TRUE(press("YES"));
        // The pod ignores a new death until it is vulnerable again, so a test that wants a second
        // one has to wait here.
        ASSERT_TRUE(runUntil([&] { return battle->clock.vulnerable; }, 10));
    }

    int stored(std::string_view key) const { return store->getInteger(std::string(key)); }
    bool heard(const std::string& effect) {
        // This takes the names gathered so far, and tests call it beforehand to drop earlier
        // sounds. Two heard() calls in a row would therefore not search the same list.
        const auto effects = audio.takeEffectNames();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
};

TEST_F(EndOfRun, DeathSlowsTheBattleAndOffersTheFirstContinueForFiveHundred) {
    battle->progress.runScore = 800;
    battle->gameover();
    EXPECT_TRUE(battle->clock.gameOver);
    EXPECT_FALSE(battle->clock.battleRunning);
    EXPECT_FLOAT_EQ(director->getTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(heard("gameover.wav"));
    // 1.5 s of battle time is 3 s of clock at half speed.
    runSeconds(2.9);
    EXPECT_FALSE(offerShown());
    // Together the two waits bracket the moment: still closed at 2.9 s, open by 3.1 s.
    runSeconds(0.2);
    ASSERT_TRUE(offerShown());
    EXPECT_TRUE(battle->isPaused());
    EXPECT_TRUE(battle->layers.endMenuOverlay->isVisible());
    EXPECT_EQ(battle->continueOffer.costLabel->getString(), "500");
    EXPECT_EQ(battle->continueOffer.crystalsLabel->getString(), "800");
    EXPECT_EQ(battle->continueOffer.retriesLabel->getString(), "RETRIES LEFT 3");
    EXPECT_EQ(battle->endOfRun.crystalsAvailable, 800);
    // The price sits right of the icon.
    EXPECT_GT(battle->continueOffer.costLabel->getBoundingBox().minX(),
              battle->continueOffer.crystalIcon->getBoundingBox().maxX());
}

TEST_F(EndOfRun, ThreeContinuesCostMoreEachTimeAndTheFourthDeathEndsTheRun) {
    // The three prices, 500, 1000 and 1500, add up to exactly 3000. The score goes 3040, 2540,
    // 1540, 40, and the last 40 joins the 100 already stored to make 140.
    battle->progress.runScore = 3000 + 40;
    store->setInteger(std::string(keys::kCrystals), 100);
    for (int offer = 1; offer <= 3; ++offer) {
        SCOPED_TRACE(offer);
        dieAndWait();
        ASSERT_TRUE(offerShown());
        EXPECT_EQ(battle->endOfRun.continueCost, 500 * offer);
        EXPECT_EQ(battle->continueOffer.retriesLabel->getString(),
                  "RETRIES LEFT " + std::to_string(4 - offer));
        const int before = battle->progress.runScore;
        // Pressed here instead of through continueAndRecover, so the state can be checked before
        // the wait for the pod to recover.
        ASSERT_TRUE(press("YES"));
        EXPECT_EQ(battle->progress.runScore, before - 500 * offer);
        EXPECT_FALSE(battle->clock.gameOver);
        EXPECT_TRUE(battle->clock.battleRunning);
        EXPECT_FALSE(battle->isPaused());
        EXPECT_FALSE(battle->layers.endMenuOverlay->isVisible());
        EXPECT_FALSE(offerShown());
        ASSERT_TRUE(runUntil([&] { return battle->clock.vulnerable; }, 10));
    }
    // With no retries left the death skips the offer and goes straight to the result.
    dieAndWait();
    EXPECT_FALSE(offerShown());
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(battle->endOfRun.retriesLeft, 0);
    // Continues are paid out of the run: only what is left is banked.
    EXPECT_EQ(stored(keys::kCrystals), 140);
}

TEST_F(EndOfRun, SevenHundredPaysTheFirstContinueButNotTheSecond) {
    battle->progress.runScore = 700;
    dieAndWait();
    continueAndRecover();
    // The first continue leaves 700 - 500 = 200, too little for the second price of 1000.
    EXPECT_EQ(battle->progress.runScore, 200);
    dieAndWait();
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(battle->continueOffer.costLabel->getString(), "1000");
    EXPECT_EQ(battle->continueOffer.crystalsLabel->getString(), "200");
    // Drops the sounds of the death and the first continue, so that only the refused press is
    // listened to.
    audio.takeEffectNames();
    ASSERT_TRUE(press("YES"));
    EXPECT_TRUE(heard("error.wav"));
    // A refused payment changes nothing but the colours: the offer stays open, the pod stays dead
    // and the score is kept.
    EXPECT_TRUE(offerShown());
    EXPECT_TRUE(battle->clock.gameOver);
    EXPECT_EQ(battle->progress.runScore, 200);
    EXPECT_EQ(battle->continueOffer.crystalsLabel->getColor(), eng::colors::red);
    EXPECT_EQ(battle->continueOffer.costLabel->getColor(), eng::colors::red);
    // 1 s of the offer's slow motion.
    runSeconds(2.1);
    EXPECT_EQ(battle->continueOffer.crystalsLabel->getColor(), (eng::Color3B{253, 192, 130}));
    EXPECT_EQ(battle->continueOffer.costLabel->getColor(), eng::colors::white);

    // Declining ends the run and banks the 200 that is left, even though a retry was still open.
    ASSERT_TRUE(press("NO"));
    ASSERT_TRUE(resultShown());
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(stored(keys::kCrystals), 200);
}

TEST_F(EndOfRun, AfterARevivePodCannotDieForThreeSecondsAndStillSteers) {
    // Exactly the first price: an equal score is enough to pay.
    battle->progress.runScore = 500;
    dieAndWait();
    ASSERT_TRUE(press("YES"));
    EXPECT_FALSE(battle->clock.vulnerable);
    EXPECT_EQ(pod().getPosition(), battle->pod.turret->getPosition());
    EXPECT_EQ(podVelocity(), (eng::Vec2{0, 0}));
    // Half a second of frames, well inside the protected time, so the gameover() that follows must
    // be ignored.
    runFrames(30);
    battle->gameover();
    EXPECT_FALSE(battle->clock.gameOver);
    EXPECT_TRUE(battle->clock.battleRunning);
    tapNearPod({150, 0});
    EXPECT_GT(podVelocity().x, 0);
    ASSERT_TRUE(runUntil([&] { return battle->clock.vulnerable; }, 10));
    EXPECT_TRUE(pod().isVisible());  // the blink leaves it shown
    // The same call that was ignored before now ends the run, which shows that the protection has
    // worn off.
    battle->gameover();
    EXPECT_TRUE(battle->clock.gameOver);
}

TEST_F(EndOfRun, AScoreBeatsTheBestOnlyWhenItIsGreater) {
    struct Case {
        const char* name;
        int best, score;
        bool newHigh;
    };
    const Case cases[] = {
        {"below the best", 900, 500, false},
        {"equal to the best", 500, 500, false},
        {"above the best", 499, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is filled before the new battle is created, and each case overwrites what the
        // previous one banked.
        store->setInteger(std::string(keys::kBestScore), c.best);
        store->setInteger(std::string(keys::kCrystals), 1000);
        director->runWithScene(HelloWorld::createScene());
        runFrames(1);
        battle = running<HelloWorld>();
        battle->progress.runScore = c.score;
        // Called directly, so neither a death nor an offer comes first and the score reaches the
        // result whole.
        battle->show_endMenu();
        EXPECT_EQ(battle->result.title->getString(), c.newHigh ? "NEW HIGHSCORE" : "GAMEOVER");
        EXPECT_EQ(battle->result.title->getColor(),
                  c.newHigh ? eng::colors::yellow : (eng::Color3B{253, 192, 130}));
        // The stored best never drops: a score of 500 against 900 leaves 900.
        EXPECT_EQ(stored(keys::kBestScore), std::max(c.best, c.score));
        EXPECT_EQ(stored(keys::kCrystals), 1000 + c.score);
        EXPECT_EQ(battle->result.scoreNumber->getString(), std::to_string(c.score));
        // The crystals are already in the store, yet the label starts at 0: the count-up is only a
        // display and does not do the banking.
        EXPECT_EQ(battle->result.crystalsNumber->getString(), "0");
    }
}

TEST_F(EndOfRun, TheGameOverResultReadsDownFromTheTitle) {
    battle->progress.runScore = 120;
    // A best far above 120 keeps this the plain game-over result, not the new-highscore one.
    store->setInteger(std::string(keys::kBestScore), 5000);
    battle->show_endMenu();
    const eng::Rect title = battle->result.title->getBoundingBox();
    const eng::Rect crystalsName = battle->result.crystalsLabel->getBoundingBox();
    const eng::Rect crystalsNumber = battle->result.crystalsNumber->getBoundingBox();
    const eng::Rect score = battle->result.scoreNumber->getBoundingBox();
    EXPECT_NEAR(crystalsName.minX(), title.minX(), 0.5);
    EXPECT_NEAR(crystalsNumber.maxX(), title.maxX(), 0.5);
    EXPECT_NEAR(score.maxX(), title.maxX(), 0.5);
    // The y axis points up, so one box lies below another when its top, maxY, is less than the
    // other's bottom, minY.
    EXPECT_LT(score.maxY(), title.minY());
    EXPECT_LT(crystalsName.maxY(), score.minY());
    const eng::MenuItem* playAgain = findItem("PLAY AGAIN");
    const eng::MenuItem* toMap = findItem("GO TO MAP");
    ASSERT_NE(playAgain, nullptr);
    ASSERT_NE(toMap, nullptr);
    EXPECT_LT(playAgain->getWorldBoundingBox().maxY(), crystalsName.minY());
    EXPECT_LT(toMap->getWorldBoundingBox().maxY(), playAgain->getWorldBoundingBox().minY());
    EXPECT_NEAR(playAgain->getWorldBoundingBox().midX(), 480, 0.5);
}

TEST_F(EndOfRun, TheResultCountsTheCrystalsUpWithCoinSounds) {
    struct Case {
        int score;
        int step;
    };
    // A score of 1 to 3 has no 0.3 share: it counts by one and still ends.
    const Case cases[] = {{0, 0}, {2, 1}, {3, 1}, {4, 1}, {1000, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        director->runWithScene(HelloWorld::createScene());
        runFrames(1);
        battle = running<HelloWorld>();
        startByTap();
        battle->progress.runScore = c.score;
        // Otherwise the death would open the continue offer, and dieAndWait would stop there
        // instead of at the result.
        battle->endOfRun.retriesLeft = 0;
        audio.takeEffectNames();
        dieAndWait();
        // The step is 0.3 of the score rounded down, but at least 1 when there is something to
        // count. So 1000 gives 300, 4 gives 1 from 1.2, and 2 gives 1 where rounding 0.6 down
        // would leave 0 and the count would never move.
        EXPECT_EQ(battle->endOfRun.countStep, c.step);
        EXPECT_FALSE(battle->isPaused());  // no video to offer: the count runs at once
        // One second is plenty: with a step of 300, a score of 1000 goes 300, 600, 900, 1000 in
        // four frames, then needs one more to stop.
        ASSERT_TRUE(runUntil([&] { return !battle->endOfRun.counting; }, 1));
        EXPECT_EQ(battle->endOfRun.crystalsShown, c.score);
        EXPECT_EQ(battle->endOfRun.scoreShown, 0);
        EXPECT_EQ(battle->result.crystalsNumber->getString(), std::to_string(c.score));
        EXPECT_EQ(battle->result.scoreNumber->getString(), "0");
        // A score of 0 has nothing to count, so it must stay silent.
        EXPECT_EQ(heard("coin.wav"), c.score > 0);
    }
}

TEST_F(EndOfRun, CountFramesFollowTheStep) {
    EndOfRunState s;
    // The count starts with the whole amount on the score side and moves it over to the crystals,
    // so the two add up to 10 in each frame.
    s.resultTarget = s.scoreShown = 10;
    s.countStep = run_banking::countStep(10);
    s.counting = true;
    // A score of 10 gives a step of 3, and the last move is cut to the 1 that remains instead of
    // overshooting to 12.
    const int crystals[] = {3, 6, 9, 10};
    const int score[] = {7, 4, 1, 0};
    for (int frame = 0; frame < 4; ++frame) {
        run_banking::advanceCount(s);
        EXPECT_EQ(s.crystalsShown, crystals[frame]);
        EXPECT_EQ(s.scoreShown, score[frame]);
        EXPECT_TRUE(s.counting);
    }
    // The frame that reaches the target still counts as counting; only the next call, with nothing
    // left to move, ends it.
    run_banking::advanceCount(s);
    EXPECT_FALSE(s.counting);
}

TEST_F(EndOfRun, BankingNeverTakesAwayNorOverflows) {
    EXPECT_EQ(run_banking::bankedBalance(100, 250), 350);
    // A negative run counts as nothing, so the stored balance stays at 100.
    EXPECT_EQ(run_banking::bankedBalance(100, -50), 100);
    // The true sum, 2147484000, is above the largest 32-bit int, so the balance stops at that
    // maximum instead of wrapping to a negative number.
    EXPECT_EQ(run_banking::bankedBalance(2147483000, 1000), 2147483647);
}

TEST_F(EndOfRun, TheResultButtonsLeaveForTheHangarOrTheMap) {
    struct Case {
        const char* button;
        bool playAgain;
        bool toHangar;
    };
    const Case cases[] = {{"PLAY AGAIN", true, true}, {"GO TO MAP", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        director->runWithScene(HelloWorld::createScene());
        runFrames(1);
        battle = running<HelloWorld>();
        battle->show_endMenu();
        ASSERT_TRUE(press(c.button));
        // The choice is already stored when the button is pressed; the scene itself changes in the
        // frame run below.
        EXPECT_EQ(store->getBool(std::string(keys::kPlayAgain)), c.playAgain);
        runFrames(1);
        EXPECT_EQ(running<UpgradeMenuScene2>() != nullptr, c.toHangar);
        EXPECT_EQ(running<MapScene>() != nullptr, !c.toHangar);
        // The next scene replaces the battle instead of being pushed on top of it, so the finished
        // battle is not kept underneath.
        EXPECT_EQ(director->sceneStack().size(), 1u);
    }
}

// A keyboard or gamepad player leaves a result by its keys: the arrows walk its buttons rather
// than steer a pod that is dead (or whose battle is over), and Enter presses the one in focus.
TEST_F(EndOfRun, TheArrowsAndEnterLeaveTheResultForTheMap) {
    struct Case {
        const char* name;
        bool zoneComplete;
        std::vector<eng::Key> walk;  // from nothing in focus to GO TO MAP
    };
    // The first press only puts a button in focus. After a game over that is PLAY AGAIN, so GO TO
    // MAP needs a second press; the zone-complete result has only GO TO MAP.
    const Case cases[] = {{"game over", false, {eng::Key::Down, eng::Key::Down}},
                          {"zone complete", true, {eng::Key::PadDown}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->runWithScene(HelloWorld::createScene());
        runFrames(1);
        battle = running<HelloWorld>();
        startByTap();
        holdFire();
        emptyField();
        if (c.zoneComplete) {
            // A bare sprite is enough to play the boss, as these tests only need the next button
            // that the call brings up.
            auto boss = eng::Sprite::create("nextBt.png");
            battle->layers.game->addChild(boss);
            battle->zoneCompleteInstance(boss.get());
            ASSERT_TRUE(press("nextBt.png"));
        } else {
            battle->endOfRun.retriesLeft = 0;
            dieAndWait();
        }
        ASSERT_TRUE(resultShown());
        runFrames(2);
        for (eng::Key key : c.walk) {
            director->keyDown(key);
            director->keyUp(key);
            runFrames(1);
        }
        director->keyDown(eng::Key::Enter);
        director->keyUp(eng::Key::Enter);
        runFrames(2);
        EXPECT_NE(running<MapScene>(), nullptr);
    }
}

TEST_F(EndOfRun, EveryBattleStartsWithThreeRetriesAndAFirstCostOfFiveHundred) {
    battle->progress.runScore = 500;
    dieAndWait();
    // This battle has now used one retry and its next price is 1000, so a new battle that
    // inherited either value would fail below.
    continueAndRecover();
    director->runWithScene(HelloWorld::createScene());
    runFrames(1);
    battle = running<HelloWorld>();
    startByTap();
    EXPECT_EQ(battle->endOfRun.retriesLeft, 3);
    battle->progress.runScore = 500;
    dieAndWait();
    EXPECT_EQ(battle->continueOffer.costLabel->getString(), "500");
}

TEST_F(EndOfRun, TheNextButtonOpensTheZoneCompleteResultOnce) {
    auto boss = eng::Sprite::create("nextBt.png");
    battle->layers.game->addChild(boss);
    battle->progress.runScore = 300;
    store->setInteger(std::string(keys::kCrystals), 50);
    battle->zoneCompleteInstance(boss.get());
    ASSERT_TRUE(press("nextBt.png"));
    ASSERT_TRUE(resultShown());
    EXPECT_FALSE(battle->clock.battleRunning);
    EXPECT_EQ(battle->result.title->getString(), "NEW HIGHSCORE");
    EXPECT_EQ(findItem("PLAY AGAIN"), nullptr);
    EXPECT_NE(findItem("GO TO MAP"), nullptr);
    // The 50 stored before plus the 300 of the run.
    EXPECT_EQ(stored(keys::kCrystals), 350);
    // The button is put away: the run cannot be banked twice.
    EXPECT_EQ(findItem("nextBt.png"), nullptr);
    // Calls the result a second time past the hidden button; banking again would give 650.
    battle->show_endMenu2();
    EXPECT_EQ(stored(keys::kCrystals), 350);
    ASSERT_TRUE(runUntil([&] { return !battle->endOfRun.counting; }, 1));
    EXPECT_EQ(battle->result.crystalsNumber->getString(), "300");
}

TEST_F(EndOfRun, ADeathAfterTheZoneIsCompleteHidesTheNextButtonUntilTheRevive) {
    auto boss = eng::Sprite::create("nextBt.png");
    battle->layers.game->addChild(boss);
    // Enough for the first continue, which the revive below has to pay.
    battle->progress.runScore = 600;
    battle->zoneCompleteInstance(boss.get());
    ASSERT_NE(findItem("nextBt.png"), nullptr);
    dieAndWait();
    EXPECT_EQ(findItem("nextBt.png"), nullptr);
    ASSERT_TRUE(press("YES"));
    EXPECT_NE(findItem("nextBt.png"), nullptr);
    // Being visible is not enough: the blink has to run again after the revive too.
    EXPECT_TRUE(battle->nextButton.blink->getNumberOfRunningActions() > 0);
}

}  // namespace
