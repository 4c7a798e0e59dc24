#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CommitWriter;
class KvDatabase;
class SaveLock;

// The persistent store of named 32-bit integers and booleans, kept in one SQLite file.
//
// A write is visible at once to every later read: reads never touch the file, they come from an
// in-memory copy. Writes wait in memory until commit() puts all of them in the file in one SQLite
// transaction (all or none), so no lock on the file is held between commits. Writes still pending when the
// store is destroyed are committed then, so a clean exit loses nothing; a crash loses what was written since
// the last commit.
//
// A key holds one type, the type of its last write. Reading it as the other type converts: an integer
// read as a boolean is value != 0, a boolean read as an integer is 0 or 1.
//
// Nothing here throws or aborts on a bad file: a file that is not a valid save is moved aside to
// "<path>.corrupt-<n>" and the store starts empty; a path that cannot be written makes the store live
// in memory only. Values it cannot read (another type, beyond 32 bits) are left in the file and read
// as absent; a save of a newer version is read and never written. Each is logged.
class KeyValueStore {
public:
    struct Entry {
        enum Type { Integer, Boolean };

        std::string key;
        Type type = Integer;
        int32_t value = 0;

        bool operator==(const Entry&) const = default;
    };

    // A key is a non-empty UTF-8 text with no control characters (no tab, no line break): what
    // every tool can show on one line and carry through JSON exactly. Writes to any other key are
    // refused (logged), and a row of the file under one is left unread.
    static bool isValidKey(std::string_view key);

    // ":memory:" opens a store that lasts as long as the object. Parent folders are created.
    // The save is held for the store's lifetime (SaveLock), under the name `holder`: while another
    // program holds it, the store plays from what the save holds, in memory only, and logs who
    // holds it.
    static std::unique_ptr<KeyValueStore> open(const std::string& path,
                                               const std::string& holder = "another program");
    // Reads a save without creating, changing or moving anything; an absent file reads as empty. The
    // store lives in memory only. Null, with `error` saying why, when the file cannot be read as a save.
    static std::unique_ptr<KeyValueStore> openForReading(const std::string& path, std::string& error);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int32_t getInteger(const std::string& key) const;  // 0 when absent
    void setInteger(const std::string& key, int32_t value);
    bool getBool(const std::string& key) const;  // false when absent
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key) const;

    // True when every write is in the file. On failure the writes stay pending for the next commit
    // (and the first failure in a row is logged); a store in memory only never saves.
    // Writing in the background, it hands the writes to the writer and returns at once: true unless
    // the writer's last transaction failed.
    bool commit();
    // From now on commits are written to the file on a thread of their own (CommitWriter), in the
    // order they are made, each as durable as before; the committing thread never waits for the
    // disk. For a program whose frames must not stall (the window). Does nothing for a store in
    // memory only. A failure is logged by the thread that commits, at its next commit or
    // commitIfRequested(), as before. The durability hook then runs on the writer's thread.
    void writeInBackground();
    bool writesInBackground() const { return writer_ != nullptr; }
    // Waits until every commit made so far is in the file or has failed (going to the background,
    // quitting, a tool that reports what was saved); true when nothing committed is left unsaved.
    // Without a writer the commits were made already: true when none failed.
    bool waitForWrites();
    // Asks for a commit at the end of the frame instead of now: what one frame writes (a pick-up,
    // a hint, a wave) reaches the file in one transaction, one disk sync. The director's frame
    // ends with commitIfRequested(); a commit() meanwhile carries the writes as well.
    void requestCommit() { commitRequested_ = true; }
    // The end of a frame: commits when a commit was requested since the last one. True when
    // nothing asked for is left unsaved. A failed commit is retried at the next request, not
    // at every frame.
    bool commitIfRequested();
    // Forgets the writes not committed yet, so that nothing saves them later (not even the clean-up
    // at destruction): for a tool that has already reported that they were not saved.
    void discardPending() { pending_.clear(); }

    // Called after every commit that put writes in the file. Where the file system is not durable
    // by itself (the browser keeps files in memory), the hook carries the file to durable storage.
    void setDurabilityHook(std::function<void()> hook) { durabilityHook_ = std::move(hook); }

    // Every key, sorted by key.
    std::vector<Entry> entries() const;

    std::string path() const { return path_; }

    // False when the store could not use its file and keeps everything in memory only.
    bool isPersistent() const { return database_ != nullptr; }
    // Why a store opened on a file keeps everything in memory only; empty when it saves.
    const std::string& whyNotSaved() const { return whyNotSaved_; }

private:
    struct Value {
        Entry::Type type;
        int32_t value;
        bool operator==(const Value&) const = default;
    };

    KeyValueStore(std::string path, std::unique_ptr<KvDatabase> database, const std::vector<Entry>& entries);
    void set(const std::string& key, Value value);
    void logFailure(const std::string& error);
    // Logs a failure of the writer's that was not logged yet.
    void reportWriterFailure();

    std::string path_;
    std::unique_ptr<SaveLock> lock_;  // let go after the database is closed
    std::unique_ptr<KvDatabase> database_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> pending_;  // written since the last successful commit
    bool commitFailureLogged_ = false;
    bool commitRequested_ = false;
    std::string whyNotSaved_;
    std::function<void()> durabilityHook_;
    std::unique_ptr<CommitWriter> writer_;  // goes before the database it writes to
};

}  // namespace eng
