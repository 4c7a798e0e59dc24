#include "engine/store/key_value_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/input_file.h"
#include "engine/platform/log.h"
#include "engine/store/commit_writer.h"
#include "engine/store/kv_database.h"
#include "engine/store/save_lock.h"
#include "engine/store/store_key.h"

namespace eng {

namespace {

constexpr const char* kInMemoryPath = ":memory:";
constexpr int kLockWaitMs = 2000;  // as long as SQLite waits for its own lock

// Creates the folder that will hold the file; returns why it cannot, or "".
std::string prepareFolder(const std::string& path) {
    if (path == kInMemoryPath) return {};
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "save.sqlite" has no parent, and there is no folder to create.
    if (parent.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return "cannot create folder '" + parent.string() + "': " + ec.message();
    return {};
}

void logMemoryOnly(const std::string& path, const std::string& reason) {
    logf("store: cannot save to '%s' (%s); progress is kept in memory only and is not being saved",
         path.c_str(), reason.c_str());
}

// Rows the store could not read stay in the file untouched; the log says how many and names one
// (cut short, control characters shown as '?').
void logIgnored(const std::string& path, const std::vector<std::string>& ignored) {
    if (ignored.empty()) return;
    std::string first = ignored.front().substr(0, 64);
    for (char& c : first)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    logf(
        "store: '%s' holds %zu entries it cannot read, a value that is not a 32-bit integer or a "
        "boolean or a key that is not a valid key (the first: '%s'); they are left in the file and "
        "read as absent",
        path.c_str(), ignored.size(), first.c_str());
}

// A program killed inside a commit leaves its journal behind ("hot"), and SQLite will not open the
// file read-only until someone rolls it back; another program holding the file's lock (a database
// browser inside a transaction) keeps every reader out. A reader must change nothing and must not
// wait for ever, so the file, then its journal if there is one, are copied aside and the copy is
// opened, rolled back to the last commit, and read.
KvDatabase::OpenResult readFromCopy(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Copying a FIFO would wait for ever; a device would copy without end.
    if (const std::string kind = notARegularFile(path); !kind.empty() || !fs::exists(path, ec)) {
        KvDatabase::OpenResult nothing;
        nothing.reason = kind.empty() ? "there is no save" : kind;
        return nothing;
    }
    fs::path folder = fs::temp_directory_path(ec) / "podstorm-read-XXXXXX";
    std::string pattern = folder.string();
    KvDatabase::OpenResult result;
    if (ec || !mkdtemp(pattern.data())) {
        result.reason = "the save cannot be read in place, and no copy could be made to read it";
        return result;
    }
    const fs::path copy = fs::path(pattern) / "save.sqlite";
    const std::string journal = path + "-journal";
    // The file before its journal: a commit running meanwhile saves a page to the journal before
    // it changes it in the file, so the copy rolls back to a whole commit.
    const fs::path copiedJournal = copy.string() + "-journal";
    // The copies carry the originals' permission bits; a read-only copy could not be rolled back.
    const auto writable = [&ec](const fs::path& file) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        return !ec;
    };
    if (notARegularFile(journal).empty() && fs::copy_file(path, copy, ec) && writable(copy) &&
        (!fs::exists(journal, ec) ||
         (fs::copy_file(journal, copiedJournal, ec) && writable(copiedJournal)))) {
        result = KvDatabase::open(copy.string(), KvDatabase::Access::ReadWrite);
        result.database.reset();
        // The copy was read as a save of its own; to the caller it is the original, read-only.
        if (result.status == KvDatabase::OpenStatus::Ready || result.status == KvDatabase::OpenStatus::Newer)
            result.status = KvDatabase::OpenStatus::ReadOnly;
    } else {
        result.reason = "cannot copy the save to read it: " + ec.message();
    }
    fs::remove_all(pattern, ec);
    return result;
}

// Reads the save without creating, changing or moving anything: in place when SQLite can, else
// from a copy (a journal left behind, a lock held by another program).
// `locked`: a connection has just waited for the lock in vain; a second wait would be as vain.
KvDatabase::OpenResult readWithoutWriting(const std::string& path, bool locked = false) {
    if (locked) return readFromCopy(path);
    KvDatabase::OpenResult opened = KvDatabase::open(path, KvDatabase::Access::ReadOnly);
    if (opened.status == KvDatabase::OpenStatus::Unusable && path != kInMemoryPath) {
        KvDatabase::OpenResult copied = readFromCopy(path);
        if (copied.status == KvDatabase::OpenStatus::ReadOnly) return copied;
    }
    return opened;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, const std::string& holder) {
    const auto memoryOnly = [&](const std::vector<Entry>& entries, const std::string& why) {
        auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(path, nullptr, entries));
        store->whyNotSaved_ = why;
        return store;
    };

    if (const std::string folderProblem = prepareFolder(path); !folderProblem.empty()) {
        logMemoryOnly(path, folderProblem);
        return memoryOnly({}, folderProblem);
    }

    std::unique_ptr<SaveLock> lock;
    if (path != kInMemoryPath) {
        std::string heldBy;
        lock = SaveLock::take(path, holder, kLockWaitMs, heldBy);
        if (!lock) {
            // Its holder writes the save; this session plays from what it holds and saves nothing.
            logf("store: the save '%s' is in use by %s; progress is not being saved", path.c_str(),
                 heldBy.c_str());
            KvDatabase::OpenResult read = readWithoutWriting(path);
            return memoryOnly(
                read.status == KvDatabase::OpenStatus::ReadOnly ? read.entries : std::vector<Entry>{},
                "it is in use by " + heldBy);
        }
    }

    KvDatabase::OpenResult opened = KvDatabase::open(path);
    if (opened.status == KvDatabase::OpenStatus::NotASave) {
        const std::string movedTo = KvDatabase::moveAside(path);
        if (movedTo.empty()) {
            const std::string why = "not a valid save and it cannot be moved aside: " + opened.reason;
            logMemoryOnly(path, why);
            return memoryOnly({}, why);
        }
        logf("store: '%s' is not a valid save; moved it to '%s' and started empty", path.c_str(),
             movedTo.c_str());
        opened = KvDatabase::open(path);
    }

    logIgnored(path, opened.ignored);
    switch (opened.status) {
        case KvDatabase::OpenStatus::Ready: {
            auto store = std::unique_ptr<KeyValueStore>(
                new KeyValueStore(path, std::move(opened.database), opened.entries));
            store->lock_ = std::move(lock);
            return store;
        }
        case KvDatabase::OpenStatus::Newer:
            logf("store: '%s': this save was written by a newer version; progress is not being saved",
                 path.c_str());
            return memoryOnly(opened.entries, opened.reason);
        case KvDatabase::OpenStatus::ReadOnly:
            logMemoryOnly(path, opened.reason);
            return memoryOnly(opened.entries, opened.reason);
        case KvDatabase::OpenStatus::Unusable:
            // Locked by another program past the wait, or read-only with a journal to roll back:
            // the session plays from what the save holds rather than from nothing.
            if (std::error_code ec; path != kInMemoryPath && std::filesystem::exists(path, ec)) {
                KvDatabase::OpenResult read = readWithoutWriting(path, opened.locked);
                if (read.status == KvDatabase::OpenStatus::ReadOnly) {
                    logIgnored(path, read.ignored);
                    logMemoryOnly(path, opened.reason);
                    return memoryOnly(read.entries, opened.reason);
                }
            }
            break;
        case KvDatabase::OpenStatus::NotASave:
            break;
    }
    logMemoryOnly(path, opened.reason);
    return memoryOnly({}, opened.reason);
}

std::unique_ptr<KeyValueStore> KeyValueStore::openForReading(const std::string& path, std::string& error) {
    std::error_code ec;
    if (path != kInMemoryPath && !std::filesystem::exists(path, ec))
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, nullptr, {}));
    KvDatabase::OpenResult opened = readWithoutWriting(path);
    if (opened.status == KvDatabase::OpenStatus::ReadOnly) logIgnored(path, opened.ignored);
    if (opened.status != KvDatabase::OpenStatus::ReadOnly) {
        error = opened.status == KvDatabase::OpenStatus::NotASave ? "not a valid save: " + opened.reason
                                                                  : opened.reason;
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, nullptr, opened.entries));
}

bool KeyValueStore::isValidKey(std::string_view key) { return isValidStoreKey(key); }

KeyValueStore::KeyValueStore(std::string path, std::unique_ptr<KvDatabase> database,
                             const std::vector<Entry>& entries)
    : path_(std::move(path)), database_(std::move(database)) {
    // Loaded entries go into values_ but not pending_, so opening a save and closing it unchanged
    // writes nothing back.
    for (const Entry& entry : entries) values_[entry.key] = Value{entry.type, entry.value};
}

KeyValueStore::~KeyValueStore() {
    commit();
    if (writer_) {
        writer_->flush();
        reportWriterFailure();
        writer_.reset();
    }
}

void KeyValueStore::writeInBackground() {
    // Only a library built for threads may have its connection used by another thread.
    if (!database_ || writer_ || sqlite3_threadsafe() == 0) return;
    writer_ = std::make_unique<CommitWriter>(*database_, durabilityHook_);
}

bool KeyValueStore::waitForWrites() {
    if (!writer_) return pending_.empty();
    const bool saved = writer_->flush();
    reportWriterFailure();
    return saved;
}

void KeyValueStore::logFailure(const std::string& error) {
    logf("store: could not save to '%s' (%s); progress is not being saved, will retry at the next commit",
         path_.c_str(), error.c_str());
}

void KeyValueStore::reportWriterFailure() {
    if (const std::string error = writer_->takeNewFailure(); !error.empty()) logFailure(error);
}

int32_t KeyValueStore::getInteger(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second.value;
}

bool KeyValueStore::getBool(const std::string& key) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.value != 0;
}

bool KeyValueStore::has(const std::string& key) const { return values_.contains(key); }

void KeyValueStore::setInteger(const std::string& key, int32_t value) {
    set(key, Value{Entry::Integer, value});
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Value{Entry::Boolean, value ? 1 : 0});
}

void KeyValueStore::set(const std::string& key, Value value) {
    if (!isValidKey(key)) {
        logf("store: refused a write to a key that is not a non-empty UTF-8 text without control characters");
        return;
    }
    auto [slot, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (slot->second == value) return;
        slot->second = value;
    }
    pending_[key] = value;
}

bool KeyValueStore::commitIfRequested() {
    if (writer_) reportWriterFailure();
    if (!commitRequested_) return writer_ ? !writer_->failing() : true;
    return commit();
}

bool KeyValueStore::commit() {
    commitRequested_ = false;
    if (writer_) {
        reportWriterFailure();
        if (!pending_.empty() || writer_->failing()) {
            std::vector<Entry> batch;
            batch.reserve(pending_.size());
            for (const auto& [key, value] : pending_) batch.push_back(Entry{key, value.type, value.value});
            pending_.clear();
            writer_->submit(batch);
        }
        return !writer_->failing();
    }
    if (pending_.empty()) return true;
    if (!database_) {
        pending_.clear();
        return false;
    }
    std::vector<Entry> batch;
    batch.reserve(pending_.size());
    for (const auto& [key, value] : pending_) batch.push_back(Entry{key, value.type, value.value});

    std::string error;
    if (database_->write(batch, error)) {
        pending_.clear();
        commitFailureLogged_ = false;
        if (durabilityHook_) durabilityHook_();
        return true;
    }
    // Kept pending: the next commit tries again with everything written since the last success.
    if (!commitFailureLogged_) {
        logFailure(error);
        commitFailureLogged_ = true;
    }
    return false;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back(Entry{key, value.type, value.value});
    return all;
}

}  // namespace eng
