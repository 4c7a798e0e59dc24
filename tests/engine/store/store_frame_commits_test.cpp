// What one frame writes reaches the save in one transaction, at the frame's end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

using eng::KeyValueStore;

// A director whose one scene runs `duringFrame` in its update, a store on a file in a fresh
// folder, and a count of the commits that reached the file (the durability hook).
class FrameCommits : public ::testing::Test {
protected:
    // Lets a test run its writes from inside the director's step, at the point in a frame where
    // game code would make them and before the frame ends.
    struct Updater : eng::Node {
        std::function<void()> onUpdate;
        void update(float) override {
            // Frames given no work leave onUpdate empty, and calling an empty std::function
            // throws.
            if (onUpdate) onUpdate();
        }
    };

    FrameCommits() : director({960, 640}, clock) {
        eng::setLogEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "frame-commits-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so after the call pattern holds the
        // folder's real name.
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        path_ = (std::filesystem::path(folder_) / "progress.sqlite").string();
        store = KeyValueStore::open(path_);
        // Installed before the director gets the store, so no commit made on the director's behalf
        // can go uncounted.
        store->setDurabilityHook([this] { ++commits; });
        director.setStore(store.get());
        auto scene = eng::Scene::create();
        updater = std::make_shared<Updater>();
        scene->addChild(updater);
        updater->scheduleUpdate();
        director.runWithScene(scene);
        // Steps the new scene once with no work. This frame must commit nothing, because the tests
        // compare commits with exact counts starting from 0.
        frame();
    }
    // The store goes first: its destructor may still write, and needs the folder to be there. The
    // error_code form of remove_all keeps a failed removal from throwing out of a destructor.
    ~FrameCommits() override {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        eng::takeLogLines();
    }

    // One frame in which the scene's update runs `work`.
    void frame(std::function<void()> work = {}) {
        updater->onUpdate = std::move(work);
        clock.advanceFrame();
        director.stepFrame(1.0f / 60);
        // Drops the work at once, since it usually captures the test's locals by reference and
        // must not run again in a later frame.
        updater->onUpdate = {};
    }
    // The save as another run would find it now.
    std::map<std::string, int32_t> inFile() const {
        // A separate reader sees what is in the file and none of the values still pending in
        // store.
        std::string error;
        auto reader = KeyValueStore::openForReading(path_, error);
        std::map<std::string, int32_t> values;
        if (!reader) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one, so the failure is recorded and an empty map handed back.
            ADD_FAILURE() << error;
            return values;
        }
        // The type is dropped here: a boolean true comes out as 1, as tutorial1 does in the first
        // test.
        for (const auto& e : reader->entries()) values[e.key] = e.value;
        return values;
    }

    // Declared before director, which is constructed with it: members are built in declaration
    // order.
    eng::VirtualClock clock;
    eng::Director director;
    std::unique_ptr<KeyValueStore> store;
    std::shared_ptr<Updater> updater;
    int commits = 0;

private:
    std::string folder_;
    std::string path_;
};

using Values = std::map<std::string, int32_t>;

TEST_F(FrameCommits, SeveralRequestedWritesInOneFrameAreOneCommitAtItsEnd) {
    Values duringTheFrame;
    frame([&] {
        store->setInteger("crystals", 120);
        store->requestCommit();
        store->setInteger("BOOSTER_V2", 3);
        store->requestCommit();
        store->setBool("tutorial1", true);
        store->requestCommit();
        // Read while the update is still running, after three requests: the file must still be
        // empty here.
        duringTheFrame = inFile();
    });
    EXPECT_EQ(duringTheFrame, Values{}) << "a request was committed before the frame ended";
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(inFile(), (Values{{"BOOSTER_V2", 3}, {"crystals", 120}, {"tutorial1", 1}}));
    frame();
    frame();
    EXPECT_EQ(commits, 1) << "frames with nothing asked for committed";
}

// Frames of writes with and without requests, and what the file holds after the last one.
TEST_F(FrameCommits, OnlyFramesThatAskedCommitAndEachOnce) {
    struct Case {
        const char* what;
        std::vector<std::function<void(KeyValueStore&)>> frames;
        int wantCommits;
        Values wantInFile;
    };
    const std::vector<Case> cases = {
        {"a write without a request waits for the next frame that asks",
         {[](KeyValueStore& s) { s.setInteger("best_wave", 4); }, [](KeyValueStore&) {},
          [](KeyValueStore& s) {
              s.setInteger("nextBossWave", 20);
              s.requestCommit();
          }},
         1,
         {{"best_wave", 4}, {"nextBossWave", 20}}},
        {"two frames that ask are two commits",
         {[](KeyValueStore& s) {
              s.setInteger("ENGINE_V3", 1);
              s.requestCommit();
          },
          [](KeyValueStore& s) {
              s.setInteger("ENGINE_V3", 2);
              s.requestCommit();
          }},
         2,
         {{"ENGINE_V3", 2}}},
        {"a request with nothing changed writes nothing",
         {[](KeyValueStore& s) {
              s.setInteger("podVersion", 2);
              s.requestCommit();
          },
          [](KeyValueStore& s) {
              // Writes the value already held, so the request finds nothing to save and the count
              // stays at 1 over both frames.
              s.setInteger("podVersion", 2);
              s.requestCommit();
          }},
         1,
         {{"podVersion", 2}}},
        {"a commit inside the frame carries the request; later writes wait",
         {[](KeyValueStore& s) {
             s.setInteger("crystals", 310);
             s.requestCommit();
             // Writes crystals 310 and uses up the request, so 45 stays pending at the frame's end
             // and the count is 1.
             s.commit();
             s.setInteger("spentCrystals", 45);
         }},
         1,
         {{"crystals", 310}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so keys left by earlier ones are set to -1, a value no case
        // writes. This is committed before the counter is zeroed and so is not counted.
        for (const auto& e : store->entries()) store->setInteger(e.key, -1);
        store->commit();
        commits = 0;
        for (const auto& work : c.frames) frame([&] { work(*store); });
        EXPECT_EQ(commits, c.wantCommits);
        Values changed;
        // Leaves out the -1 marks: in the second case best_wave and nextBossWave are still in the
        // file, but only ENGINE_V3 is compared.
        for (const auto& [key, value] : inFile())
            if (value != -1) changed[key] = value;
        EXPECT_EQ(changed, c.wantInFile);
        store->commit();
    }
}

// A phone may end an application in the background without another frame.
TEST_F(FrameCommits, GoingToTheBackgroundCommitsWhatTheFrameAskedFor) {
    // Written outside any frame, and no frame is stepped before the application leaves:
    // enterBackground itself has to make the commit.
    store->setInteger("crystals", 75);
    store->requestCommit();
    director.enterBackground();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(inFile(), (Values{{"crystals", 75}}));
    director.enterForeground();
    // The request was used up on the way to the background, so the first frame after the return
    // must not commit again.
    frame();
    EXPECT_EQ(commits, 1);
}

}  // namespace
