// The desktop provider: its settings, the timed download, the stand-in video with its countdown,
// and a close before the end being a skip, seen through a battle.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "battle/battle_fixture.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "game/ads/ad_credentials.h"
#include "game/ads/desktop_ad_service.h"
#include "game/battle/video/video_offer.h"

namespace {

const ads::AdSettings kSettings{{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210"},
                                ads::kUserId,
                                ads::kIntegrationType,
                                ads::kAutoCachingSetting};

ads::SettingsSource variables(std::map<std::string, std::string> env) {
    // The map is copied into the function, so the source stays usable after the argument is gone.
    // An absent name gives no value at all, which differs from a variable set to an empty text.
    return {[env](const char* name) -> std::optional<std::string> {
                auto it = env.find(name);
                return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            ""};
}

TEST(DesktopAdOptions, ValuesInRangeAreTakenAndWrongOnesNamedWithoutTheirValue) {
    // Each setting falls back by itself, and the problems are listed in the order download, video,
    // reward. Zero is a valid download time but not a valid video length. The last row has values
    // that a plain number parser might let through: nan, one second over the limit, and a whole
    // number too large for a 32-bit int.
    struct Case {
        std::map<std::string, std::string> env;
        double download, video;
        int reward;
        std::vector<std::string> problems;
    } cases[] = {
        {{}, 2.0, 5.0, 50, {}},
        {{{"PODSTORM_AD_DOWNLOAD_SECONDS", "0"},
          {"PODSTORM_AD_VIDEO_SECONDS", "1.5"},
          {"PODSTORM_AD_REWARD", "7"}},
         0.0,
         1.5,
         7,
         {}},
        {{{"PODSTORM_AD_DOWNLOAD_SECONDS", "-1"},
          {"PODSTORM_AD_VIDEO_SECONDS", "0"},
          {"PODSTORM_AD_REWARD", "2.5"}},
         2.0,
         5.0,
         50,
         {"ads: setting PODSTORM_AD_DOWNLOAD_SECONDS is not a number of seconds from 0 to 600; the default "
          "stays",
          "ads: setting PODSTORM_AD_VIDEO_SECONDS is not a number of seconds above 0 up to 600; the default "
          "stays",
          "ads: setting PODSTORM_AD_REWARD is not a whole number from 0 to 1000000; the default stays"}},
        {{{"PODSTORM_AD_DOWNLOAD_SECONDS", "nan"},
          {"PODSTORM_AD_VIDEO_SECONDS", "601"},
          {"PODSTORM_AD_REWARD", "99999999999"}},
         2.0,
         5.0,
         50,
         {"ads: setting PODSTORM_AD_DOWNLOAD_SECONDS is not a number of seconds from 0 to 600; the default "
          "stays",
          "ads: setting PODSTORM_AD_VIDEO_SECONDS is not a number of seconds above 0 up to 600; the default "
          "stays",
          "ads: setting PODSTORM_AD_REWARD is not a whole number from 0 to 1000000; the default stays"}},
    };
    for (const Case& c : cases) {
        const ads::DesktopOptionsCheck check = ads::loadDesktopOptions(variables(c.env));
        EXPECT_EQ(check.options.downloadSeconds, c.download);
        EXPECT_EQ(check.options.videoSeconds, c.video);
        EXPECT_EQ(check.options.reward, c.reward);
        EXPECT_EQ(check.problems, c.problems);
    }
}

class DesktopAds : public BattleFixture {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<ads::DesktopAdService>();
        // Kept before ownership moves to the installed service, so the tests can still ask it for
        // its state.
        service = fresh.get();
        service->configure(kSettings);
        // One second of download, three of video and a reward of 40; the times and scores in the
        // tests below are worked out from these.
        service->setDesktopOptions({1.0, 3.0, 40});
        ads::installAdService(std::move(fresh));
    }
    // Uninstalls the service so that it does not reach the next test; the plain pointer must not
    // be used after this.
    void TearDown() override { ads::installAdService(nullptr); }

    // Finds the label by structure: in a colour layer of the running scene at z-order 1000, the
    // first label whose text is not the title. Null means that no video is showing, which the
    // tests also use to see that it has gone.
    eng::Label* countdown() const {
        for (const auto& child : director->getRunningScene()->getChildren())
            if (dynamic_cast<eng::LayerColor*>(child.get()) && child->getLocalZOrder() == 1000)
                for (const auto& part : child->getChildren())
                    // The stand-in's two labels: its title and the countdown.
                    if (auto* label = dynamic_cast<eng::Label*>(part.get());
                        label && label->getString() != "REWARDED VIDEO")
                        return label;
        return nullptr;
    }
    // A battle whose video has downloaded, ended, with the offer open and YES pressed.
    void watchFromTheOffer() {
        openBattle();
        runSeconds(1.1);
        ASSERT_TRUE(battle->video.ready);
        startByTap();
        // A known score, so that the reward is visible as 10 + 40 = 50 and a skip as an unchanged
        // 10.
        battle->progress.runScore = 10;
        battle->gameover();
        battle->show_offerWall(true);
        ASSERT_TRUE(press("YES"));
        ASSERT_TRUE(service->playing());
    }

    ads::DesktopAdService* service = nullptr;
};

TEST_F(DesktopAds, TheVideoDownloadsAfterTheDelay) {
    openBattle();
    EXPECT_TRUE(service->downloading());
    // The two runs lie on either side of the one-second download: 0.9 is too early, 1.1 in total
    // is enough.
    runSeconds(0.9);
    EXPECT_FALSE(battle->video.ready);
    runSeconds(0.2);
    EXPECT_TRUE(battle->video.ready);
    EXPECT_FALSE(service->downloading());
}

TEST_F(DesktopAds, TheStandInCountsDownThenRewards) {
    watchFromTheOffer();
    ASSERT_NE(countdown(), nullptr);
    EXPECT_EQ(countdown()->getString(), "3");
    // Half of the three seconds is left, and 1.5 is shown rounded up as 2. The 1.6 seconds run
    // later bring the total to 3.1, just past the end.
    runSeconds(1.5);  // slow motion after the death does not stretch it
    EXPECT_EQ(countdown()->getString(), "2");
    EXPECT_EQ(battle->progress.runScore, 10) << "nothing before the end";
    runSeconds(1.6);
    EXPECT_FALSE(service->playing());
    EXPECT_EQ(countdown(), nullptr);
    EXPECT_EQ(battle->progress.runScore, 50);
    EXPECT_EQ(battle->video.text->getString(), "THANK YOU FOR WATCHING +40 CRYSTALS");
}

TEST_F(DesktopAds, ClosingTheStandInEarlyIsASkip) {
    watchFromTheOffer();
    runSeconds(1);
    // Empties the log first, so the closing line found below can only come from this press.
    eng::takeLogLines();
    ASSERT_TRUE(press(ads::DesktopAdService::kCloseText));
    runFrames(1);
    EXPECT_FALSE(service->playing());
    EXPECT_EQ(battle->progress.runScore, 10);
    EXPECT_EQ(battle->video.text->getString(), "SKIPPED NO REWARDS");
    const auto log = eng::takeLogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "[POKKT-CPP] video closed"), log.end());
    // Four seconds since the start exceed the three of the video, so a reward still waiting on its
    // timer would have been paid by now.
    runSeconds(3);
    EXPECT_EQ(battle->progress.runScore, 10) << "no reward comes later";
}

TEST_F(DesktopAds, AServiceLeftOffDownloadsNothing) {
    // Replaces the service from SetUp with one that was never configured; the fixture's pointer
    // still means the old one and is not used here.
    ads::installAdService(std::make_unique<ads::DesktopAdService>());
    openBattle();
    // Longer than the default download time of two seconds, so a service that was on would have
    // its video ready.
    runSeconds(3);
    EXPECT_FALSE(battle->video.ready);
}

}  // namespace
