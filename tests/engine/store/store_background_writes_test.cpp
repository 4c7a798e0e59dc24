// Commits written by the store's writer thread: in order, merged while it is busy, waited for
// where they must be on disk, and failures still reported.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"
#include "store_folder_fixture.h"

namespace {

using eng::KeyValueStore;
using Entry = KeyValueStore::Entry;

// Holds the writer's thread inside its durability hook (after a transaction reached the file)
// until released, so that commits made meanwhile queue up behind it.
class WriterGate {
public:
    void hook() {
        std::unique_lock lock(mutex_);
        ++written_;
        entered_.notify_all();
        if (holdNext_) {
            holdNext_ = false;
            released_.wait(lock, [this] { return open_; });
            open_ = false;
        }
    }
    void holdNext() {
        const std::lock_guard lock(mutex_);
        holdNext_ = true;
    }
    // Waits until `count` transactions have reached the file.
    void awaitWritten(int count) {
        std::unique_lock lock(mutex_);
        entered_.wait(lock, [&] { return written_ >= count; });
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    int written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable entered_, released_;
    int written_ = 0;
    bool holdNext_ = false, open_ = false;
};

class BackgroundWrites : public store_test::StoreFolderTest {
protected:
    // A store writing in the background whose writer passes through `gate`.
    std::unique_ptr<KeyValueStore> openWriting(WriterGate& gate) {
        auto store = KeyValueStore::open(path_);
        store->setDurabilityHook([&gate] { gate.hook(); });
        store->writeInBackground();
        return store;
    }
    // What another program reading the file sees now.
    std::vector<Entry> onDisk() {
        std::string error;
        auto reader = KeyValueStore::openForReading(path_, error);
        EXPECT_NE(reader, nullptr) << error;
        return reader ? reader->entries() : std::vector<Entry>{};
    }
};

TEST_F(BackgroundWrites, CommitsReachTheFileInOrderAndThoseQueuedBehindABusyWriterAsOne) {
    WriterGate gate;
    auto store = openWriting(gate);
    EXPECT_TRUE(store->writesInBackground());
    gate.holdNext();
    store->setInteger("crystals", 120);
    store->setBool("FirstGame", true);
    EXPECT_TRUE(store->commit());
    gate.awaitWritten(1);
    // The writer is held after the first transaction: these queue up, the later value of a key
    // winning, and a key turned from an integer into a boolean keeps its last type.
    const struct {
        const char* key;
        int value;
        bool boolean;
    } laterCommits[] = {
        {"crystals", 340, false},
        {"mg_rank", 4, false},
        {"crystals", 575, false},
        {"mg_rank", 1, true},
    };
    for (const auto& c : laterCommits) {
        if (c.boolean) {
            store->setBool(c.key, c.value != 0);
        } else {
            store->setInteger(c.key, c.value);
        }
        EXPECT_TRUE(store->commit());
    }
    // The file holds the first commit, whole, and nothing of the later ones yet.
    EXPECT_EQ(onDisk(),
              (std::vector<Entry>{{"FirstGame", Entry::Boolean, 1}, {"crystals", Entry::Integer, 120}}));
    gate.release();
    EXPECT_TRUE(store->waitForWrites());
    EXPECT_EQ(gate.written(), 2) << "the commits made while the writer was busy were not one transaction";
    EXPECT_EQ(onDisk(), (std::vector<Entry>{{"FirstGame", Entry::Boolean, 1},
                                            {"crystals", Entry::Integer, 575},
                                            {"mg_rank", Entry::Boolean, 1}}));
}

TEST_F(BackgroundWrites, WhatWasCommittedIsInTheFileOnceTheStoreIsGone) {
    WriterGate gate;
    {
        auto store = openWriting(gate);
        gate.holdNext();
        store->setInteger("best_wave", 7);
        store->commit();
        store->setInteger("best_wave", 9);
        store->setInteger("crystals", 31);
        store->commit();
        // Still held in the first transaction while the store goes: the second must not be lost.
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.release();
        });
        store->setInteger("crystals", 32);  // pending at destruction: committed then
        store.reset();
        opener.join();
    }
    EXPECT_EQ(onDisk(),
              (std::vector<Entry>{{"best_wave", Entry::Integer, 9}, {"crystals", Entry::Integer, 32}}));
}

TEST_F(BackgroundWrites, GoingToTheBackgroundWaitsUntilTheFrameCommitIsInTheFile) {
    WriterGate gate;
    auto store = openWriting(gate);
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    director.setStore(store.get());
    director.runWithScene(eng::Scene::create());
    director.stepFrame(1.0f / 60);
    gate.holdNext();
    store->setInteger("crystals", 10);
    store->commit();
    gate.awaitWritten(1);
    // Asked for in the frame, committed as the app goes out of sight, while the writer is busy.
    store->setInteger("crystals", 25);
    store->requestCommit();
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.release();
    });
    director.enterBackground();
    const std::vector<Entry> seen = onDisk();
    opener.join();
    EXPECT_EQ(seen, (std::vector<Entry>{{"crystals", Entry::Integer, 25}}));
    director.setStore(nullptr);
}

// A full disk, in a child process: writes beyond 1 KiB fail there, and the save is larger.
TEST_F(BackgroundWrites, AFailingDiskIsLoggedOnceByTheCommittingThreadAndTheWritesAreKept) {
    KeyValueStore::open(path_)->setInteger("crystals", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = KeyValueStore::open(path_);
        store->writeInBackground();
        eng::takeLogLines();
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{1024, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        store->setInteger("crystals", 2);
        store->commit();
        const bool waitFailed = !store->waitForWrites();
        // Later commits retry and fail again: reported as failing, logged no more.
        store->setInteger("mg_rank", 3);
        const bool commitFailed = !store->commit() && !store->waitForWrites() && !store->commitIfRequested();
        store->commitIfRequested();
        const std::vector<std::string> lines = eng::takeLogLines();
        const bool saidOnce =
            lines.size() == 1 && lines[0].find("progress is not being saved") != std::string::npos;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool savedLater = store->commit() || store->waitForWrites();
        const bool savedNow = store->waitForWrites();
        _exit((waitFailed ? 0 : 1) | (commitFailed ? 0 : 2) | (saidOnce ? 0 : 4) |
              (savedLater && savedNow ? 0 : 8));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "waiting on a full disk reported the writes saved";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "a commit after the failure did not report it";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "the failure was not logged exactly once";
    EXPECT_EQ(WEXITSTATUS(status) & 8, 0) << "the writes were not saved once the disk had room";
    EXPECT_EQ(onDisk(),
              (std::vector<Entry>{{"crystals", Entry::Integer, 2}, {"mg_rank", Entry::Integer, 3}}));
}

TEST_F(BackgroundWrites, AStoreThatCannotSaveHasNoWriter) {
    // The save's folder cannot be made: a file stands in its place.
    std::ofstream(folder_ / "taken") << "not a folder";
    auto store = KeyValueStore::open((folder_ / "taken" / "progress.sqlite").string());
    ASSERT_FALSE(store->isPersistent());
    store->writeInBackground();
    EXPECT_FALSE(store->writesInBackground());
    store->setInteger("crystals", 5);
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->getInteger("crystals"), 5);
}

}  // namespace
