// The advertising service: credential checks, where the credentials come from, what the main
// menu configures, and the delivery of service events to their listeners.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "game/ads/ad_credentials.h"
#include "game/ads/ad_service.h"
#include "game/ads/ad_setup.h"
#include "game/ads/simulated_ad_service.h"
#include "game/app/main_menu.h"
#include "game/common/game_manager.h"
#include "support/game_fixture.h"

namespace {

// Two well-formed values that differ, so a test that compares both also fails if the key and the
// application id are swapped.
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kAppId = "fedcba9876543210fedcba9876543210";
const std::string kMissingKey = "ads: setting PODSTORM_AD_SECURITY_KEY is missing";
const std::string kMissingApp = "ads: setting PODSTORM_AD_APP_ID is missing";
// Only the tail of a problem line: the tests put the setting's name, and for a file value the
// file's path, in front of it.
const std::string kMalformed = "is malformed (expected 32 lowercase hexadecimal characters)";

TEST(AdCredentials, OnlyThirtyTwoLowercaseHexCharactersAreWellFormed) {
    // The wrong-length cases have 31 and 33 characters. The uppercase, 'g', leading space and
    // trailing newline cases are all exactly 32 long, so a length check alone would let them
    // through.
    const std::pair<std::string, bool> cases[] = {
        {kKey, true},
        {"ffffffffffffffffffffffffffffffff", true},
        {"", false},
        {kKey.substr(1), false},
        {kKey + "0", false},
        {"0123456789ABCDEF0123456789abcdef", false},
        {"0123456789abcdeg0123456789abcdef", false},
        {" 123456789abcdef0123456789abcdef", false},
        {"0123456789abcdef0123456789abcde\n", false},
    };
    for (const auto& [value, ok] : cases)
        EXPECT_EQ(ads::isWellFormedCredential(value), ok) << "'" << value << "'";
}

TEST(AdCredentials, SettingsFileLines) {
    // Covers a CRLF ending, spaces around the name and the value, both comment signs, a line with
    // no equals sign, one with no name, a repeated name, and a last line with no newline.
    const auto settings = ads::parseSettings(
        "# deployment credentials\r\n"
        "security_key = abc \r\n"
        "; a comment\n"
        "\n"
        "no equals sign\n"
        "=orphan value\n"
        "application_id=first\n"
        "application_id=second");
    // Comparing the whole map also proves that the skipped lines left no entry behind. Of the two
    // application_id lines the later one wins.
    EXPECT_EQ(settings,
              (std::map<std::string, std::string>{{"security_key", "abc"}, {"application_id", "second"}}));
}

TEST(AdCredentials, DefaultSettingsFileFollowsTheConfigHome) {
    std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}};
    // Captures env by reference, so the erase below is seen through the same lookup.
    auto lookup = [&env](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // With both variables set XDG_CONFIG_HOME wins. HOME is used once that is gone, with .config
    // added to the path.
    EXPECT_EQ(ads::defaultSettingsPath(lookup), "/cfg/podstorm/ads.ini");
    env.erase("XDG_CONFIG_HOME");
    EXPECT_EQ(ads::defaultSettingsPath(lookup), "/home/p/.config/podstorm/ads.ini");
}

// A settings source from a map of variables and the text of a settings file.
class CredentialSources : public ::testing::Test {
protected:
    // Passing no file yields a path at which nothing exists. The returned lookup reads env_
    // through this fixture, so it must not outlive the fixture, and a further call changes what
    // earlier sources see.
    ads::SettingsSource source(std::map<std::string, std::string> env, std::optional<std::string> file) {
        env_ = std::move(env);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name is part of the file name, so the tests of this fixture don't
        // share a settings file.
        path_ = (std::filesystem::path(::testing::TempDir()) /
                 (std::string("podstorm_ads_") + info->name() + ".ini"))
                    .string();
        // One test calls this for many cases under the same path. Without the removal, a case with
        // no file would read the one left by the case before.
        std::filesystem::remove(path_);
        // The stream is a temporary, so the text is flushed and closed by the end of this
        // statement, before anything reads it. Binary mode keeps the \r\n endings as given.
        if (file) std::ofstream(path_, std::ios::binary) << *file;
        // An unset variable gives nullopt and a variable set to nothing gives an empty string, so
        // the cases can tell the two apart.
        return {[this](const char* name) -> std::optional<std::string> {
                    auto it = env_.find(name);
                    return it == env_.end() ? std::nullopt : std::optional<std::string>(it->second);
                },
                path_};
    }
    ~CredentialSources() override { std::filesystem::remove(path_); }

    std::map<std::string, std::string> env_;
    std::string path_;
};

struct SourceCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::optional<std::string> file;
    // Empty when the case must yield no credentials at all, even if one of the two settings was
    // good.
    std::optional<std::pair<std::string, std::string>> want;  // the credentials used
    // In the order reported, the security key before the application id. The count must match too,
    // so an empty list means no problem may be reported.
    std::vector<std::string> problemStarts;                   // each problem line begins so
};

TEST_F(CredentialSources, EachCredentialFromItsVariableElseTheFile) {
    // The right length and wrong only in its case, while shortApp has valid characters and is
    // wrong only in its length.
    const std::string badKey = "0123456789ABCDEF0123456789ABCDEF";
    const std::string shortApp = "abc123";
    // A malformed value in the file goes unreported when the variable supplies the key, and an
    // empty value counts as missing, not as malformed.
    const SourceCase cases[] = {
        {"both variables",
         {{"PODSTORM_AD_SECURITY_KEY", kKey}, {"PODSTORM_AD_APP_ID", kAppId}},
         {},
         {{kKey, kAppId}},
         {}},
        {"nothing anywhere", {}, {}, {}, {kMissingKey, kMissingApp}},
        {"file only",
         {},
         "security_key=" + kKey + "\napplication_id = " + kAppId + "\r\n",
         {{kKey, kAppId}},
         {}},
        {"variable wins over the file",
         {{"PODSTORM_AD_SECURITY_KEY", kKey}},
         "security_key=" + badKey + "\napplication_id=" + kAppId,
         {{kKey, kAppId}},
         {}},
        {"empty variable falls back to the file",
         {{"PODSTORM_AD_SECURITY_KEY", ""}, {"PODSTORM_AD_APP_ID", kAppId}},
         "security_key=" + kKey,
         {{kKey, kAppId}},
         {}},
        {"malformed variable",
         {{"PODSTORM_AD_SECURITY_KEY", badKey}, {"PODSTORM_AD_APP_ID", kAppId}},
         {},
         {},
         {std::string("ads: setting PODSTORM_AD_SECURITY_KEY ") + kMalformed}},
        {"malformed file value and a missing one",
         {},
         "application_id=" + shortApp,
         {},
         {kMissingKey, "ads: setting application_id in "}},
        {"file with an empty value", {{"PODSTORM_AD_APP_ID", kAppId}}, "security_key=\n", {}, {kMissingKey}},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ads::CredentialCheck check = ads::loadCredentials(source(c.env, c.file));
        // ASSERT and not EXPECT, since the lines below dereference the credentials. A failure here
        // ends the test, so the remaining cases don't run.
        ASSERT_EQ(check.credentials.has_value(), c.want.has_value());
        if (c.want) {
            EXPECT_EQ(check.credentials->securityKey, c.want->first);
            EXPECT_EQ(check.credentials->applicationId, c.want->second);
        }
        // Guards the loop, which indexes both lists with the same i.
        ASSERT_EQ(check.problems.size(), c.problemStarts.size());
        for (size_t i = 0; i < check.problems.size(); ++i) {
            // rfind with position 0 can only match at the start, so this is a "begins with" test.
            // The rest of a line may hold the temporary file's path, which the table can't know.
            EXPECT_EQ(check.problems[i].rfind(c.problemStarts[i], 0), 0u) << check.problems[i];
            // A line names the setting, never its value.
            for (const std::string& secret : {kKey, kAppId, badKey, shortApp})
                EXPECT_EQ(check.problems[i].find(secret), std::string::npos) << check.problems[i];
        }
    }
}

TEST_F(CredentialSources, MalformedFileValueNamesTheFileAndTheKey) {
    const auto check = ads::loadCredentials(source({{"PODSTORM_AD_APP_ID", kAppId}}, "security_key=XYZ"));
    ASSERT_EQ(check.problems.size(), 1u);
    // path_ was filled in by the source() call above, so it must be read after that call.
    EXPECT_EQ(check.problems[0], "ads: setting security_key in " + path_ + " " + kMalformed);
}

// --- configuration at the main menu ---

class MenuAds : public GameFixture {
protected:
    void SetUp() override {
        CGameManager::Instance()->SetUpScaleFactors();
        auto fresh = std::make_unique<ads::SimulatedAdService>();
        // The pointer has to be taken before the move, which leaves fresh null. Ownership goes to
        // the installed service, and this class only borrows it.
        service = fresh.get();
        ads::installAdService(std::move(fresh));
    }
    void TearDown() override {
        // The installed service and the menu's settings source are global to the process, so both
        // are put back or a later test would run with this one's.
        ads::installAdService(nullptr);
        ads::setMenuSettingsSource(ads::processSettingsSource());
    }
    void openMenuWith(std::map<std::string, std::string> env) {
        // The source must be in place before the scene is created and run. The lambda holds its
        // own copy of env, because it stays installed after this function returns.
        ads::setMenuSettingsSource({[env](const char* name) -> std::optional<std::string> {
                                        auto it = env.find(name);
                                        return it == env.end() ? std::nullopt
                                                               : std::optional<std::string>(it->second);
                                    },
                                    ""});
        // The result is dropped on purpose: this clears earlier lines, so that a test's own call
        // gets those logged from the menu's opening on.
        eng::takeLogLines();
        director->runWithScene(MainMenu::createScene());
        runFrames(1);
    }
    ads::SimulatedAdService* service = nullptr;
};

TEST_F(MenuAds, ValidCredentialsTurnTheServiceOnWithTheFixedSettings) {
    openMenuWith({{"PODSTORM_AD_SECURITY_KEY", kKey}, {"PODSTORM_AD_APP_ID", kAppId}});
    EXPECT_TRUE(service->isEnabled());
    EXPECT_EQ(service->userId(), "123456");
    EXPECT_EQ(service->integrationType(), "0");
    // The setting is checked as the text that was passed, and below it as the flag that resulted.
    EXPECT_EQ(service->autoCachingSetting(), "false");
    EXPECT_FALSE(service->autoCaching());
    for (const std::string& line : eng::takeLogLines()) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kAppId), std::string::npos) << line;
    }
    // Configured but not asked for anything yet.
    EXPECT_EQ(service->cachingRequests(), 0);
    service->startVideoCaching();
    service->getVideo(ads::kVideoScreenName);
    EXPECT_EQ(service->cachingRequests(), 1);
    // Comparing the whole list also checks that exactly one request was made.
    EXPECT_EQ(service->videoRequests(), std::vector<std::string>{"sample app"});
}

TEST_F(MenuAds, BadCredentialsKeepTheServiceOffAndSayWhichSetting) {
    // A 30-character key and no application id: one malformed setting and one missing.
    openMenuWith({{"PODSTORM_AD_SECURITY_KEY", kKey.substr(2)}});
    EXPECT_FALSE(service->isEnabled());
    EXPECT_FALSE(service->autoCaching());
    const auto log = eng::takeLogLines();
    // Both problems must be logged, so a bad key must not stop the check of the application id.
    const std::vector<std::string> expected{
        std::string("ads: setting PODSTORM_AD_SECURITY_KEY ") + kMalformed, kMissingApp};
    // Other parts of the game may log while the menu opens, so only lines with the ads prefix are
    // compared.
    std::vector<std::string> adsLines;
    for (const auto& line : log)
        if (line.rfind("ads: ", 0) == 0) adsLines.push_back(line);
    EXPECT_EQ(adsLines, expected);
    // Off: requests go nowhere.
    service->startVideoCaching();
    service->getVideo(ads::kVideoScreenName);
    EXPECT_EQ(service->cachingRequests(), 0);
    EXPECT_TRUE(service->videoRequests().empty());
    // The store defaults still follow.
    EXPECT_EQ(store->getInteger("equips"), 2);
}

// --- events ---

class AdEvents : public ::testing::Test {
protected:
    // Listeners belong to the installed service, which is shared by the process, so each test
    // starts and ends with a reset. The tests go on to use ads::adService() straight after it.
    void SetUp() override { ads::installAdService(nullptr); }
    void TearDown() override { ads::installAdService(nullptr); }
};

TEST_F(AdEvents, WithoutAListenerTheEventIsRefusedByName) {
    std::string error;
    EXPECT_FALSE(ads::deliverAdEvent("videoGratified", "50", &error));
    EXPECT_NE(error.find("videoGratified"), std::string::npos) << error;
    // The error text is optional: with a null pointer the refusal is still reported through the
    // result.
    EXPECT_FALSE(ads::deliverAdEvent("videoGratified", "50", nullptr));
}

TEST_F(AdEvents, TheListenerGetsThePayloadAndALaterOneReplacesIt) {
    // Stands in for a screen. The listener is tied to the lifetime of this object, and its type
    // and value play no part.
    auto screen = std::make_shared<int>(0);
    std::vector<std::string> first, second;
    ads::adService().setListener(ads::events::kVideoGratified, screen,
                                 [&first](const std::string& p) { first.push_back(p); });
    std::string error;
    EXPECT_TRUE(ads::deliverAdEvent("videoGratified", "50", &error));
    ads::adService().setListener(ads::events::kVideoGratified, screen,
                                 [&second](const std::string& p) { second.push_back(p); });
    EXPECT_TRUE(ads::deliverAdEvent("videoGratified", "", &error));
    // The first listener holds only the first payload, so the second one replaced it and was not
    // added beside it. The empty payload still arrives as a call.
    EXPECT_EQ(first, std::vector<std::string>{"50"});
    EXPECT_EQ(second, std::vector<std::string>{""});

    // Another event name has its own listener, or none.
    EXPECT_FALSE(ads::deliverAdEvent("videoSkipped", "x", &error));
    EXPECT_NE(error.find("videoGratified"), std::string::npos) << "lists what is listened to: " << error;
}

TEST_F(AdEvents, EventsNeverReachAScreenThatIsGone) {
    // Declared outside the block because the handler holds a reference to it and the count is read
    // after the screen has gone.
    int calls = 0;
    {
        // The only owner the test keeps. If the service held a strong reference of its own, the
        // screen would outlive the block and the second delivery would succeed.
        auto screen = std::make_shared<int>(0);
        ads::adService().setListener(ads::events::kDownloadCompleted, screen,
                                     [&calls](const std::string&) { ++calls; });
        // Shows that the listener worked while the screen lived, so the refusal below comes from
        // the screen's end.
        EXPECT_TRUE(ads::deliverAdEvent("downloadCompleted", "", nullptr));
    }
    std::string error;
    EXPECT_FALSE(ads::deliverAdEvent("downloadCompleted", "", &error));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ads::adService().listenedEvents().empty());
}

TEST_F(AdEvents, AHandlerMayReplaceItsOwnListener) {
    auto screen = std::make_shared<int>(0);
    int calls = 0;
    // The handler replaces itself while it is still running, so a delivery must not depend on the
    // stored handler staying in place during the call.
    ads::adService().setListener(ads::events::kVideoClosed, screen, [&](const std::string&) {
        ++calls;
        ads::adService().setListener(ads::events::kVideoClosed, screen,
                                     [&](const std::string&) { calls += 10; });
    });
    EXPECT_TRUE(ads::deliverAdEvent("videoClosed", "", nullptr));
    EXPECT_TRUE(ads::deliverAdEvent("videoClosed", "", nullptr));
    // The first delivery adds 1 and the second, through the replacement, adds 10. A result of 2
    // would mean the replacement was lost, and 21 that it also ran during the first delivery.
    EXPECT_EQ(calls, 11);
}

}  // namespace
