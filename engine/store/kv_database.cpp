#include "engine/store/kv_database.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/platform/input_file.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
constexpr int kIntegerType = 0;
constexpr int kBooleanType = 1;
constexpr int kSaveVersion = 1;  // the layout this version writes: the kv table alone
constexpr const char* kSetSaveVersion = "PRAGMA user_version = 1";

// The side files SQLite may keep next to a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kSideFileSuffixes = {"-journal", "-wal", "-shm"};

bool meansNotADatabase(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db) { return sqlite3_errmsg(db); }

// Steps a statement that returns no rows, leaving it reset.
int runOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// Runs SQL that needs no parameters and returns no rows.
int execute(sqlite3* db, const char* sql) {
    sqlite::Statement statement = sqlite::prepare(db, sql);
    if (!statement) return sqlite3_errcode(db);
    const int rc = sqlite3_step(statement.get());
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Outcome of one check on a freshly opened file: empty when it passed.
struct Problem {
    KvDatabase::OpenStatus status;
    std::string reason;
};

Problem fromCode(sqlite3* db, int code) {
    return {meansNotADatabase(code) ? KvDatabase::OpenStatus::NotASave : KvDatabase::OpenStatus::Unusable,
            errorText(db)};
}

std::optional<Problem> checkIntegrity(sqlite3* db) {
    sqlite::Statement check = sqlite::prepare(db, "PRAGMA integrity_check");
    if (!check) return fromCode(db, sqlite3_errcode(db));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fromCode(db, rc);
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return Problem{KvDatabase::OpenStatus::NotASave, "integrity check: " + verdict};
    return std::nullopt;
}

// The columns the store reads and writes, found by name: a newer version may add columns (kept as
// they are) and declare types of its own (each row's values are checked as they are read).
std::optional<Problem> checkKvColumns(sqlite3* db) {
    sqlite::Statement columns = sqlite::prepare(db, "SELECT name, pk FROM pragma_table_info('kv')");
    if (!columns) return fromCode(db, sqlite3_errcode(db));
    bool hasKey = false, keyIsPrimary = false, hasType = false, hasValue = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = columnText(columns.get(), 0);
        const bool primaryKey = sqlite3_column_int(columns.get(), 1) != 0;
        if (equalsIgnoringCase(name, "key")) {
            hasKey = true;
            keyIsPrimary = primaryKey;
        }
        hasType = hasType || equalsIgnoringCase(name, "type");
        hasValue = hasValue || equalsIgnoringCase(name, "value");
    }
    if (rc != SQLITE_DONE) return fromCode(db, rc);
    if (!hasKey || !hasType || !hasValue)
        return Problem{KvDatabase::OpenStatus::NotASave, "kv lacks columns"};
    // Writes replace a key's row in place, which needs the key to be the table's key.
    if (!keyIsPrimary) return Problem{KvDatabase::OpenStatus::NotASave, "kv's key is not its primary key"};
    return std::nullopt;
}

// Makes sure the file holds a kv table the store can use. Anything else in it (tables, indexes,
// views or triggers of a newer version or another tool) is left alone: views and triggers never
// run here. A file with no schema at all (new, or empty) gets the table when it may be written; a
// file with objects but no kv table is another program's database, not a save.
std::optional<Problem> checkOrCreateKvTable(sqlite3* db, KvDatabase::Access access) {
    sqlite::Statement lookup = sqlite::prepare(db, "SELECT type, name FROM sqlite_master ORDER BY name");
    if (!lookup) return fromCode(db, sqlite3_errcode(db));
    bool hasKv = false, isEmpty = true;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(lookup.get())) == SQLITE_ROW) {
        isEmpty = false;
        hasKv = hasKv || (columnText(lookup.get(), 0) == "table" && columnText(lookup.get(), 1) == "kv");
    }
    if (rc != SQLITE_DONE) return fromCode(db, rc);
    lookup.reset();
    if (hasKv) return checkKvColumns(db);
    if (!isEmpty) return Problem{KvDatabase::OpenStatus::NotASave, "has no kv table"};
    if (access == KvDatabase::Access::ReadOnly) return std::nullopt;  // nothing saved yet
    int created =
        execute(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT NULL)");
    if (created == SQLITE_DONE) created = execute(db, kSetSaveVersion);
    if (created != SQLITE_DONE) {
        const bool readOnly = (created & 0xFF) == SQLITE_READONLY;
        return Problem{readOnly ? KvDatabase::OpenStatus::ReadOnly : KvDatabase::OpenStatus::Unusable,
                       errorText(db)};
    }
    return std::nullopt;
}

// The version that wrote the file's layout (SQLite's user_version; 0 in saves made before it was
// set). A later version that changes the layout raises it, and this one then only reads the file.
int saveVersion(sqlite3* db) {
    sqlite::Statement version = sqlite::prepare(db, "PRAGMA user_version");
    return version && sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : 0;
}

// Nothing a file brings along may run: no triggers, no views, no functions with side effects
// called from its schema, and no writes that could corrupt it through the schema tables.
bool makeDefensive(sqlite3* db) {
    const auto set = [db](int option, int value) {
        int now = -1;
        return sqlite3_db_config(db, option, value, &now) == SQLITE_OK && now == value;
    };
    return set(SQLITE_DBCONFIG_DEFENSIVE, 1) && set(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0) &&
           set(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) && set(SQLITE_DBCONFIG_ENABLE_VIEW, 0);
}

bool hasKvTable(sqlite3* db) {
    sqlite::Statement lookup =
        sqlite::prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    return lookup && sqlite3_step(lookup.get()) == SQLITE_ROW;
}

// Reads every row the store can keep: a valid key with an integer or boolean value in 32 bits.
// Any other row (a value of another type, beyond 32 bits, a key that is not a valid key) is left
// in the file and counted in `ignored`, its key noted.
std::optional<Problem> loadEntries(sqlite3* db, std::vector<KeyValueStore::Entry>& entries,
                                   std::vector<std::string>& ignored) {
    sqlite::Statement rows = sqlite::prepare(
        db, "SELECT key, type, value, typeof(key), typeof(type), typeof(value) FROM kv ORDER BY key");
    if (!rows) return fromCode(db, sqlite3_errcode(db));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const sqlite3_int64 type = sqlite3_column_int64(row, 1);
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        std::string key = columnText(row, 0);
        const bool wellFormed = columnText(row, 3) == "text" && KeyValueStore::isValidKey(key) &&
                                columnText(row, 4) == "integer" && columnText(row, 5) == "integer" &&
                                (type == kIntegerType || type == kBooleanType) &&
                                value >= std::numeric_limits<int32_t>::min() &&
                                value <= std::numeric_limits<int32_t>::max();
        if (!wellFormed) {
            ignored.push_back(std::move(key));
            continue;
        }
        KeyValueStore::Entry entry;
        entry.key = std::move(key);
        entry.type = type == kBooleanType ? KeyValueStore::Entry::Boolean : KeyValueStore::Entry::Integer;
        entry.value =
            entry.type == KeyValueStore::Entry::Boolean ? (value != 0 ? 1 : 0) : static_cast<int32_t>(value);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) return fromCode(db, rc);
    return std::nullopt;
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

KvDatabase::KvDatabase(sqlite::Connection connection) : connection_(std::move(connection)) {}

KvDatabase::OpenResult KvDatabase::open(const std::string& path, Access access) {
    OpenResult result;
    // SQLite would open a FIFO and wait on it for ever, or read a device as a database.
    if (const std::string kind = notARegularFile(path); !kind.empty()) {
        result.reason = kind;
        return result;
    }
    sqlite3* raw = nullptr;
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    sqlite::Connection connection(raw);
    if (opened != SQLITE_OK || !connection) {
        result.reason = connection ? errorText(connection.get()) : sqlite3_errstr(opened);
        return result;
    }
    sqlite3* db = connection.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!makeDefensive(db)) {
        result.reason = "cannot switch on SQLite's defensive settings";
        return result;
    }

    // SQLite reads the file lazily: the integrity check is the first access and tells a non-database.
    std::optional<Problem> problem = checkIntegrity(db);
    // Before anything is written, so that creating the table is as durable as every later commit.
    if (!problem && execute(db, "PRAGMA synchronous=EXTRA") != SQLITE_DONE)
        problem = fromCode(db, sqlite3_errcode(db));
    if (!problem) problem = checkOrCreateKvTable(db, access);
    if (!problem && hasKvTable(db)) problem = loadEntries(db, result.entries, result.ignored);
    if (!problem && access == Access::ReadOnly) {
        result.status = OpenStatus::ReadOnly;
        return result;
    }
    // Read, never written: its newer layout may hold more than this version knows to keep.
    if (!problem && saveVersion(db) > kSaveVersion) {
        result.status = OpenStatus::Newer;
        result.reason = "this save was written by a newer version";
        return result;
    }
    if (!problem && sqlite3_db_readonly(db, "main") == 1)
        problem = Problem{OpenStatus::ReadOnly, "read-only file"};
    if (!problem) {
        // A file set to WAL by someone else keeps that mode; bring it back to the rollback journal.
        sqlite::Statement mode = sqlite::prepare(db, "PRAGMA journal_mode=DELETE");
        if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW || columnText(mode.get(), 0) != "delete") {
            // In-memory databases report "memory" and need no journal on disk.
            if (path != ":memory:") problem = Problem{OpenStatus::Unusable, "cannot set the journal mode"};
        }
    }

    if (problem) {
        result.status = problem->status;
        result.reason = problem->reason;
        result.locked = (sqlite3_errcode(db) & 0xFF) == SQLITE_BUSY;
        if (result.status != OpenStatus::ReadOnly) result.entries.clear();
        return result;
    }

    std::unique_ptr<KvDatabase> database(new KvDatabase(std::move(connection)));
    if (!database->prepareWriteStatements()) {
        result.reason = errorText(database->connection_.get());
        result.entries.clear();
        return result;
    }
    result.status = OpenStatus::Ready;
    result.database = std::move(database);
    return result;
}

bool KvDatabase::prepareWriteStatements() {
    sqlite3* db = connection_.get();
    begin_ = sqlite::prepare(db, "BEGIN IMMEDIATE");
    // Updates in place, so columns the store does not know keep their values.
    upsert_ =
        sqlite::prepare(db,
                        "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
                        "SET type = excluded.type, value = excluded.value");
    commit_ = sqlite::prepare(db, "COMMIT");
    rollback_ = sqlite::prepare(db, "ROLLBACK");
    return begin_ && upsert_ && commit_ && rollback_;
}

bool KvDatabase::write(const std::vector<KeyValueStore::Entry>& batch, std::string& error) {
    sqlite3* db = connection_.get();
    const auto fail = [&] {
        error = errorText(db);
        if (sqlite3_get_autocommit(db) == 0) runOnce(rollback_.get());
        return false;
    };

    if (runOnce(begin_.get()) != SQLITE_DONE) return fail();
    for (const KeyValueStore::Entry& entry : batch) {
        sqlite3_stmt* upsert = upsert_.get();
        sqlite3_bind_text(upsert, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2,
                         entry.type == KeyValueStore::Entry::Boolean ? kBooleanType : kIntegerType);
        sqlite3_bind_int(upsert, 3, entry.value);
        const int rc = runOnce(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE) return fail();
    }
    if (runOnce(commit_.get()) != SQLITE_DONE) return fail();
    return true;
}

std::string KvDatabase::moveAside(const std::string& path) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!pathExists(target)) break;
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    for (std::string_view suffix : kSideFileSuffixes) {
        const std::string side = path + std::string(suffix);
        if (!pathExists(side)) continue;
        fs::rename(side, target + std::string(suffix), ec);
        // A stale journal left next to the new file would be played back into it.
        if (ec) fs::remove(side, ec);
    }
    return target;
}

}  // namespace eng
