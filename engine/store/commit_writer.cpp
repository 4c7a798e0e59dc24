/*
 * Hands key-value writes to the database on a worker thread. submit() merges entries into queued_
 * under mutex_ and wakes run(), which takes them out, writes them unlocked as one transaction and
 * records the result under the lock again. Failed writes wait in failed_ until submit() or flush()
 * sets retry_.
 */
#include "engine/store/commit_writer.h"

#include <utility>

#include "engine/store/kv_database.h"

namespace eng {

// thread_ is declared last, so the other members are ready before run() starts.
CommitWriter::CommitWriter(KvDatabase& database, std::function<void()> written)
    : database_(database), written_(std::move(written)), thread_([this] { run(); }) {}

CommitWriter::~CommitWriter() {
    flush();
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CommitWriter::submit(const std::vector<KeyValueStore::Entry>& batch) {
    {
        const std::lock_guard lock(mutex_);
        for (const KeyValueStore::Entry& entry : batch) queued_[entry.key] = entry;
        if (!failed_.empty()) retry_ = true;
    }
    wake_.notify_one();
}

bool CommitWriter::flush() {
    std::unique_lock lock(mutex_);
    if (!failed_.empty()) {
        retry_ = true;
        wake_.notify_one();
    }
    // retry_ counts as work: before the worker wakes, busy_ is false and queued_ may be empty, so
    // the wait would end before the retry began.
    idle_.wait(lock, [this] { return !busy_ && queued_.empty() && !retry_; });
    return failed_.empty();
}

std::string CommitWriter::takeNewFailure() {
    // Asked every frame: the lock only when there is something to take.
    if (!failureWaiting_.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(mutex_);
    failureWaiting_.store(false, std::memory_order_relaxed);
    return std::exchange(newFailure_, {});
}

void CommitWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queued_.empty() || retry_; });
        if (queued_.empty() && !retry_) return;  // stopping with nothing left
        // The failed writes first, what came after them over them.
        std::map<std::string, KeyValueStore::Entry> merged = std::move(failed_);
        failed_.clear();
        // With a=1, b=2 failed and b=3 queued, the transaction writes a=1, b=3.
        for (auto& [key, entry] : queued_) merged[key] = std::move(entry);
        queued_.clear();
        retry_ = false;
        busy_ = true;
        lock.unlock();

        std::vector<KeyValueStore::Entry> batch;
        batch.reserve(merged.size());
        for (const auto& [key, entry] : merged) batch.push_back(entry);
        std::string error;
        const bool ok = batch.empty() || database_.write(batch, error);
        // Runs without the mutex but before busy_ clears, so flush() returns only after the
        // callback has finished.
        if (ok && !batch.empty() && written_) written_();

        lock.lock();
        busy_ = false;
        if (ok) {
            failureRecorded_ = false;
            failing_.store(false, std::memory_order_release);
        } else {
            // Kept for the next try; anything handed over meanwhile goes over it then.
            failed_ = std::move(merged);
            if (!failureRecorded_) {
                newFailure_ = error.empty() ? "unknown error" : error;
                failureRecorded_ = true;
                failureWaiting_.store(true, std::memory_order_release);
            }
            failing_.store(true, std::memory_order_release);
        }
        // A submit() during the write leaves queued_ filled; waiters then sleep on through the
        // next round.
        if (queued_.empty() && !retry_) idle_.notify_all();
    }
}

}  // namespace eng
