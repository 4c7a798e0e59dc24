#pragma once

#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_handles.h"

namespace eng {

// One SQLite file holding the table kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT
// NULL), type 0 for an integer and 1 for a boolean (value 0 or 1).
//
// Journal: the default rollback journal (DELETE mode) with synchronous=EXTRA. The store writes a handful
// of rows now and then, so WAL's faster commits buy nothing, and a closed save is then one
// self-contained file that can be copied, moved aside or inspected with the sqlite3 tool. EXTRA (not
// FULL) because only it syncs the folder after the journal is deleted: without that, a power cut
// right after a commit can bring the journal back and roll the commit back.
//
// A save is a file with that kv table; what else it holds (tables, columns, indexes of a newer
// version or a tool) is left as it is, and rows the store cannot keep are left in the file unread.
// A file with no kv table is another program's database, not a save. PRAGMA user_version names
// the layout: 1 for this one (0 in older saves); a file of a higher one is read and never written.
// Connections run in SQLite's defensive mode with an untrusted schema and triggers and views
// switched off, so nothing planted in a file runs.
class KvDatabase {
public:
    enum class Access {
        ReadWrite,  // creates the file and its table when absent
        ReadOnly,   // never creates, changes or moves anything
    };

    enum class OpenStatus {
        Ready,     // database is set, entries hold the contents
        NotASave,  // not a database, fails its integrity check, or holds a kv of another shape
        ReadOnly,  // a valid save that cannot be written: entries hold the contents
        Newer,     // a save of a newer version's layout: entries hold what this one can read
        Unusable,  // cannot be opened at all (missing folder, permissions, locked, ...)
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Unusable;
        std::unique_ptr<KvDatabase> database;
        std::vector<KeyValueStore::Entry> entries;
        std::string reason;                // why it is not Ready
        std::vector<std::string> ignored;  // keys of the rows that could not be read
        bool locked = false;               // Unusable because another connection held the lock
    };

    static OpenResult open(const std::string& path, Access access = Access::ReadWrite);

    // Renames the file (and any journal beside it) to the first free "<path>.corrupt-<n>", n from 1.
    // Returns the new name, or "" when the file could not be moved.
    static std::string moveAside(const std::string& path);

    // Writes the whole batch in one transaction; on failure nothing of it is written and error says why.
    bool write(const std::vector<KeyValueStore::Entry>& batch, std::string& error);

private:
    explicit KvDatabase(sqlite::Connection connection);
    bool prepareWriteStatements();

    sqlite::Connection connection_;
    sqlite::Statement begin_;
    sqlite::Statement upsert_;
    sqlite::Statement commit_;
    sqlite::Statement rollback_;
};

}  // namespace eng
