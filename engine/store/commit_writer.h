#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"

namespace eng {

class KvDatabase;

// Puts a store's commits in its file on a thread of its own, so that the disk syncs of a durable
// commit (five with the rollback journal) never hold up the thread that committed.
//
// Commits reach the file in the order they were handed over, each in one transaction. Commits
// handed over while the thread is still writing an earlier one are merged, the later value of a
// key winning, into the next transaction: the file then goes from one committed state straight to
// a later one, and a kill at any moment leaves one of them (SQLite's journal sees to that). A
// transaction that fails is kept and written again, under what came after it, with the next commit
// or flush; nothing is retried in between.
class CommitWriter {
public:
    // `written` runs on the writer's thread after every transaction that reached the file.
    CommitWriter(KvDatabase& database, std::function<void()> written);
    // Writes what is queued (one more try of a failed transaction too), then stops the thread.
    ~CommitWriter();
    CommitWriter(const CommitWriter&) = delete;
    CommitWriter& operator=(const CommitWriter&) = delete;

    // Queues one commit's writes (may be empty: then it only retries a failed transaction) and
    // returns at once.
    void submit(const std::vector<KeyValueStore::Entry>& batch);
    // Waits until everything handed over so far was written or failed (a failed transaction is tried
    // once more first). True when nothing handed over is left unsaved.
    bool flush();
    // True while the last transaction failed and its writes are waiting for another try.
    bool failing() const { return failing_.load(std::memory_order_acquire); }
    // Why the first transaction of the latest run of failures failed, once: empty when there is no
    // failure that was not taken yet. A run ends when a transaction reaches the file.
    std::string takeNewFailure();

private:
    void run();

    KvDatabase& database_;
    std::function<void()> written_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;                        // work or stop for the thread
    std::condition_variable idle_;                        // the thread has nothing left to do
    std::map<std::string, KeyValueStore::Entry> queued_;  // handed over, not yet being written
    std::map<std::string, KeyValueStore::Entry> failed_;  // the writes of transactions that failed
    bool retry_ = false;                                  // a try of `failed_` was asked for
    bool busy_ = false;                                   // a transaction is being written
    bool stop_ = false;
    std::string newFailure_;
    bool failureRecorded_ = false;  // the current run of failures has its reason in newFailure_
    std::atomic<bool> failing_{false};
    std::atomic<bool> failureWaiting_{false};  // newFailure_ holds a reason not taken yet
    std::thread thread_;
};

}  // namespace eng
