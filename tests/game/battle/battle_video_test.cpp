// The rewarded video in the battle: the handlers the set-up registers, the offer panel, the reward
// read from the service's payload, and what reaches the run score and the stored crystals.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/ads/ad_service.h"
#include "game/ads/simulated_ad_service.h"
#include "game/ads/video_reward.h"
#include "game/battle/video/video_offer.h"

namespace {

const ads::AdSettings kSettings{{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210"},
                                ads::kUserId,
                                ads::kIntegrationType,
                                ads::kAutoCachingSetting};

// Looks for a whole line at any position, so other lines logged in between do not matter but a
// partial match fails.
bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Installs a simulated ad service before a test opens its battle, because opening the battle
// registers its listeners with the installed service. The installed service belongs to the ads
// module; `service` is a plain pointer kept to set it up and inspect it, and must not be used
// after TearDown.
class BattleVideo : public BattleFixture {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<ads::SimulatedAdService>();
        service = fresh.get();
        service->configure(kSettings);
        ads::installAdService(std::move(fresh));
    }
    void TearDown() override { ads::installAdService(nullptr); }

    // Passes no error string, so a caller learns just whether the event was delivered. True means
    // that a listener took it, not that a reward was paid.
    bool deliver(const std::string& event, const std::string& payload = "") {
        return ads::deliverAdEvent(event, payload, nullptr);
    }
    // The run ends with a video downloaded: the result screen opens the panel.
    void gameOverWithVideo() {
        // The download has to come first, since the result screen opens the panel for a ready
        // video. A failed ASSERT in this helper leaves the helper but not the test that called it.
        ASSERT_TRUE(deliver("downloadCompleted"));
        startByTap();
        battle->gameover();
        ASSERT_TRUE(battle->clock.gameOver);
        battle->show_offerWall(true);
    }
    std::string panelText() const { return battle->video.text->getString(); }

    ads::SimulatedAdService* service = nullptr;
};

TEST_F(BattleVideo, SetUpListensToTheSevenEventsAndAsksForAVideo) {
    openBattle();
    EXPECT_EQ(
        ads::adService().listenedEvents(),
        (std::vector<std::string>{"downloadCompleted", "downloadFailed", "videoClosed", "videoCompleted",
                                  "videoDisplayed", "videoGratified", "videoSkipped"}));
    EXPECT_EQ(service->cachingRequests(), 1);
    EXPECT_EQ(battle->offerPanelState(), "hidden");
    // Hiding an item and disabling it are separate states, so both are checked. The cast to a
    // reference throws if a child of the menu is not a menu item.
    for (const auto& item : battle->video.menu->getChildren()) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_FALSE(dynamic_cast<eng::MenuItem&>(*item).isEnabled());
    }
}

TEST_F(BattleVideo, DownloadAndDisplayEventsAreLogged) {
    openBattle();
    service->setVideoValue(2.5);
    // Drops what the set-up logged, because the comparison below is against the complete list of
    // lines, in order.
    eng::takeLogLines();
    deliver("downloadFailed");
    EXPECT_FALSE(battle->video.ready);
    deliver("downloadCompleted");
    deliver("videoDisplayed", "shown");
    deliver("videoCompleted", "done");
    deliver("videoClosed", "closed");
    EXPECT_TRUE(battle->video.ready);
    EXPECT_EQ(eng::takeLogLines(),
              (std::vector<std::string>{"[POKKT-CPP] Failed to download video!",
                                        "[POKKT-CPP] enabling buttons! Video vc is: 2.500000",
                                        "[POKKT-CPP] shown", "[POKKT-CPP] done", "[POKKT-CPP] closed"}));
    EXPECT_EQ(battle->offerPanelState(), "hidden") << "closing a video changes nothing";
}

// Leading white space and a plus sign are accepted and reading stops at the first character that
// is not a digit, so " 12abc" pays 12. Text without a leading number pays 0 and logs no reason,
// while a negative or too large number pays 0 and does. The sum is held at INT_MAX: 7 + 2147483647
// would overflow an int.
TEST_F(BattleVideo, TheRewardIsReadAsAStreamReadsANumber) {
    struct Case {
        std::string payload;
        int startScore;
        int expectScore;
        int shown;
        const char* extraLog;  // a line saying why nothing was paid, or null
    } cases[] = {
        {"50", 7, 57, 50, nullptr},
        {" 12abc", 7, 19, 12, nullptr},
        {"\t+8", 0, 8, 8, nullptr},
        {"abc", 7, 7, 0, nullptr},
        {"", 7, 7, 0, nullptr},
        {"-5", 7, 7, 0, "[POKKT-CPP] Reward below zero; no reward"},
        {"99999999999999999999", 7, 7, 0, "[POKKT-CPP] Reward beyond the 32-bit range; no reward"},
        {"2147483648", 7, 7, 0, "[POKKT-CPP] Reward beyond the 32-bit range; no reward"},
        {"2147483647", 7, INT_MAX, INT_MAX, nullptr},
        {"50", INT_MAX - 10, INT_MAX, 50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("payload '" + c.payload + "'");
        // A new battle for each payload, since one requested video pays at most once. The service
        // stays the same through the loop, which is why the last entry of its requests is the one
        // to look at.
        openBattle();
        gameOverWithVideo();
        battle->progress.runScore = c.startScore;
        // YES is what asks for the video; without that request the reward event below would be
        // ignored.
        ASSERT_TRUE(press("YES"));
        EXPECT_EQ(service->videoRequests().back(), "sample app");
        eng::takeLogLines();
        ASSERT_TRUE(deliver("videoGratified", c.payload));
        EXPECT_EQ(battle->progress.runScore, c.expectScore);
        // The panel shows the number read from the payload and not the rise in score. From INT_MAX
        // - 10 a payload of 50 adds just 10, yet the text says +50.
        EXPECT_EQ(panelText(), "THANK YOU FOR WATCHING +" + std::to_string(c.shown) + " CRYSTALS");
        EXPECT_EQ(battle->offerPanelState(), "result");
        const auto log = eng::takeLogLines();
        EXPECT_TRUE(logged(log, "[POKKT-CPP] Coins earned from video: " + c.payload));
        EXPECT_TRUE(logged(log, "score previous " + std::to_string(c.startScore)));
        EXPECT_TRUE(logged(log, "score now " + std::to_string(c.expectScore)));
        if (c.extraLog) {
            EXPECT_TRUE(logged(log, c.extraLog));
        }
        // Only OK shows and works.
        EXPECT_EQ(findItem("YES"), nullptr);
        EXPECT_EQ(findItem("NO"), nullptr);
        EXPECT_NE(findItem("OK"), nullptr);
    }
}

TEST_F(BattleVideo, RewardReadTable) {
    using O = ads::RewardRead::Outcome;
    // The pairs sit on the edges of the reading. 4294967346 is 2^32 + 50 and would turn into 50 if
    // cut to 32 bits; -2147483649 is one below the smallest int and counts as out of range before
    // it counts as negative. "-0" is a plain zero, and a long run of leading zeros does not make
    // 42 too large.
    const std::pair<std::string, ads::RewardRead> cases[] = {
        {"50", {O::Number, 50}},
        {" 12abc", {O::Number, 12}},
        {"abc", {O::Number, 0}},
        {"", {O::Number, 0}},
        {"-5", {O::Negative, 0}},
        {"-0", {O::Number, 0}},
        {"12 34", {O::Number, 12}},
        {"4294967346", {O::OutOfRange, 0}},
        {"-2147483649", {O::OutOfRange, 0}},
        {"00000000000000000000042", {O::Number, 42}},
    };
    for (const auto& [payload, want] : cases) {
        const ads::RewardRead got = ads::readRewardPayload(payload);
        EXPECT_EQ(got.outcome, want.outcome) << payload;
        EXPECT_EQ(got.crystals, want.crystals) << payload;
    }
}

TEST_F(BattleVideo, NoDownloadNoPanelAndNoReward) {
    openBattle();
    startByTap();
    battle->gameover();
    // What the result screen does: the panel opens only with a video ready.
    if (battle->video.ready) battle->show_offerWall(true);
    EXPECT_EQ(battle->offerPanelState(), "hidden");
    EXPECT_EQ(findItem("YES"), nullptr);
    eng::takeLogLines();
    // The battle is listening, so delivery succeeds; it is the battle that refuses to pay, because
    // YES was never pressed.
    ASSERT_TRUE(deliver("videoGratified", "50"));
    EXPECT_EQ(battle->progress.runScore, 0);
    EXPECT_EQ(store->getInteger("crystals"), 0);
    EXPECT_TRUE(logged(eng::takeLogLines(), "[POKKT-CPP] No video was asked for; no reward"));
}

TEST_F(BattleVideo, EventsAfterTheBattleIsGoneReachNothing) {
    openBattle();
    // A weak pointer watches the battle without keeping it alive. The listeners may be checked
    // only once it has expired, which takes the scene change and the frames after it.
    std::weak_ptr<eng::Node> gone = battle->weak_from_this();
    director->replaceScene(eng::Scene::create());
    runFrames(2);
    battle = nullptr;
    ASSERT_TRUE(gone.expired());
    std::string error;
    EXPECT_FALSE(ads::deliverAdEvent("videoGratified", "50", &error));
    EXPECT_NE(error.find("no listener"), std::string::npos) << error;
    EXPECT_TRUE(ads::adService().listenedEvents().empty());
}

TEST_F(BattleVideo, ANewBattleTakesOverTheListeners) {
    openBattle();
    HelloWorld* first = battle;
    openBattle();
    ASSERT_NE(battle, first);
    deliver("downloadCompleted");
    EXPECT_TRUE(battle->video.ready);
}

TEST_F(BattleVideo, NoClosesThePanelAndTheResultCountsAgain) {
    openBattle();
    gameOverWithVideo();
    battle->progress.runScore = 100;  // enough to count over a few frames
    EXPECT_EQ(battle->offerPanelState(), "offer");
    EXPECT_TRUE(battle->layers.offerwallOverlay->isVisible());
    EXPECT_EQ(panelText(), "WATCH VIDEO FOR FREE CRYSTALS");
    // Paused by hand so that the check after NO can tell that closing the panel resumes the
    // battle.
    battle->pause();  // the result screen holds the battle
    ASSERT_TRUE(press("NO"));
    EXPECT_EQ(battle->offerPanelState(), "hidden");
    EXPECT_FALSE(battle->layers.offerwallOverlay->isVisible());
    EXPECT_FALSE(battle->isPaused());
    // The next frame takes the recount: the result counts again, to the score as it stands.
    runFrames(1);
    EXPECT_EQ(battle->endOfRun.resultTarget, 100);
    EXPECT_FALSE(battle->video.recount);
    EXPECT_TRUE(battle->endOfRun.counting);
}

TEST_F(BattleVideo, ASkipPaysNothingAndOkCloses) {
    openBattle();
    gameOverWithVideo();
    battle->progress.runScore = 30;
    ASSERT_TRUE(press("YES"));
    ASSERT_TRUE(deliver("videoSkipped", "skipped"));
    EXPECT_EQ(panelText(), "SKIPPED NO REWARDS");
    EXPECT_EQ(battle->offerPanelState(), "result");
    EXPECT_EQ(battle->progress.runScore, 30);
    // The skip used up the request, so this event is delivered but pays nothing and the score
    // stays at 30.
    ASSERT_TRUE(deliver("videoGratified", "50")) << "a late reward for the skipped video";
    EXPECT_EQ(battle->progress.runScore, 30);
    ASSERT_TRUE(press("OK"));
    EXPECT_EQ(battle->offerPanelState(), "hidden");
    runFrames(1);
    EXPECT_TRUE(battle->endOfRun.counting);
}

TEST_F(BattleVideo, TwoGameOversInOneSceneDoNotDoubleAReward) {
    store->setInteger("crystals", 1000);  // what the result screen banked
    openBattle();
    gameOverWithVideo();
    battle->progress.runScore = 20;
    ASSERT_TRUE(press("YES"));
    // The first event pays 50: the run score goes from 20 to 70 and the stored crystals from 1000
    // to 1050. The repeat finds no open request and changes neither.
    ASSERT_TRUE(deliver("videoGratified", "50"));
    ASSERT_TRUE(deliver("videoGratified", "50")) << "the service repeats itself";
    EXPECT_EQ(battle->progress.runScore, 70);
    EXPECT_EQ(store->getInteger("crystals"), 1050) << "a reward on the result screen is banked at once";
    EXPECT_EQ(battle->video.rewardsBanked, 50);
    ASSERT_TRUE(press("OK"));

    // A continue, and the run ends again: the panel opens with the last text and all three items.
    battle->clock.gameOver = false;
    battle->clock.gameOver = true;
    battle->show_offerWall(true);
    EXPECT_EQ(battle->offerPanelState(), "offer");
    EXPECT_EQ(panelText(), "THANK YOU FOR WATCHING +50 CRYSTALS");
    EXPECT_NE(findItem("YES"), nullptr);
    EXPECT_NE(findItem("NO"), nullptr);
    EXPECT_NE(findItem("OK"), nullptr);
    ASSERT_TRUE(deliver("videoGratified", "50")) << "no new video was asked for";
    EXPECT_EQ(battle->progress.runScore, 70);
    EXPECT_EQ(store->getInteger("crystals"), 1050);

    // A second video watched is a second reward.
    ASSERT_TRUE(press("YES"));
    // Pressing YES opened a new request, so this one pays on top of the first: 70 + 5 = 75 in the
    // run and 1050 + 5 = 1055 stored.
    ASSERT_TRUE(deliver("videoGratified", "5"));
    EXPECT_EQ(battle->progress.runScore, 75);
    EXPECT_EQ(store->getInteger("crystals"), 1055);
}

TEST_F(BattleVideo, StoredCrystalsNearTheTopSaturate) {
    // Adding 50 to INT_MAX - 3 would overflow an int, so the stored total has to stop at INT_MAX.
    store->setInteger("crystals", INT_MAX - 3);
    openBattle();
    gameOverWithVideo();
    ASSERT_TRUE(press("YES"));
    deliver("videoGratified", "50");
    EXPECT_EQ(store->getInteger("crystals"), INT_MAX);
}

}  // namespace
