/*
 * Drives the key-value store through its public calls and checks the outcome by other means: a
 * second store, a reader, the file's raw bytes, or SQLite itself. Most tests write through a
 * store, let its scope end so that pending writes are saved and its lock is released, then open
 * the save again. Forked children play the processes that are killed, hold a lock or run out of
 * disk, and report through their exit status. Two parameterised suites put damaged saves and saves
 * with unknown content through the same steps. The log is drained before the step under test, so
 * its lines can be compared exactly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/store/key_value_store.h"
#include "store_folder_fixture.h"

namespace {

using eng::KeyValueStore;
using Entry = KeyValueStore::Entry;

// Returns the bytes unchanged, so two calls around an operation show whether it altered the file.
// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in place when the caller goes on to open a store.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly, as another program would.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
    // test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before the buffer is freed, because the assertion that prints it comes after the
    // cleanup.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before rc is checked, so that failing SQL does not leave a connection open on the
    // save.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives these tests a suite name of their own and serves as the base of the two parameterised
// suites below.
class StoreTest : public store_test::StoreFolderTest {};

TEST_F(StoreTest, AbsentKeysReadZeroAndFalse) {
    auto store = KeyValueStore::open(path_);
    EXPECT_EQ(store->getInteger("crystals"), 0);
    EXPECT_FALSE(store->getBool("FirstGame"));
    EXPECT_FALSE(store->has("crystals"));
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->isPersistent());
    // A save that does not exist yet is an ordinary first start, so nothing may be logged about
    // it.
    EXPECT_TRUE(eng::takeLogLines().empty());
}

TEST_F(StoreTest, WritesAreVisibleAtOnceBeforeAnyCommit) {
    // The same steps run on SQLite's in-memory database and on a file, since reading back a
    // pending write must not depend on where the store is kept.
    for (const std::string& where : {std::string(":memory:"), path_}) {
        SCOPED_TRACE(where);
        auto store = KeyValueStore::open(where);
        store->setInteger("mg_rank", 4);
        store->setBool("tutorial1", true);
        store->setInteger("crystals", 250);
        store->setInteger("crystals", 150);
        EXPECT_EQ(store->getInteger("crystals"), 150);
        EXPECT_EQ(store->getInteger("mg_rank"), 4);
        EXPECT_TRUE(store->getBool("tutorial1"));
        EXPECT_TRUE(store->has("mg_rank"));
        // Entries come sorted by key, whatever the order of writing: crystals was written after
        // the other two and stands first, once, with its later value 150.
        EXPECT_EQ(store->entries(), (std::vector<Entry>{{"crystals", Entry::Integer, 150},
                                                        {"mg_rank", Entry::Integer, 4},
                                                        {"tutorial1", Entry::Boolean, 1}}));
    }
}

// A boolean reads as the integer 1 or 0, and an integer reads as true whenever it is not zero, so
// 5 and -3 are both true.
TEST_F(StoreTest, ReadingTheOtherTypeConverts) {
    auto store = KeyValueStore::open(":memory:");
    store->setBool("flag", true);
    store->setInteger("count", 5);
    store->setInteger("zero", 0);
    store->setInteger("negative", -3);
    EXPECT_EQ(store->getInteger("flag"), 1);
    EXPECT_TRUE(store->getBool("count"));
    EXPECT_FALSE(store->getBool("zero"));
    EXPECT_TRUE(store->getBool("negative"));
    // The last write decides the type.
    store->setInteger("flag", 7);
    store->setBool("count", false);
    EXPECT_EQ(store->entries(), (std::vector<Entry>{{"count", Entry::Boolean, 0},
                                                    {"flag", Entry::Integer, 7},
                                                    {"negative", Entry::Integer, -3},
                                                    {"zero", Entry::Integer, 0}}));
}

// Values and keys that a careless store would mangle: extremes, quotes, SQL, format directives.
const std::vector<Entry>& awkwardEntries() {
    // Kept in the byte order of the keys, because the list is compared directly with entries(). A
    // new row must go in its sorted place, with bytes above 0x7F after the ASCII ones.
    static const std::vector<Entry> entries = {
        {"\"double\"", Entry::Integer, std::numeric_limits<int32_t>::max()},
        {"%s%n%d", Entry::Boolean, 1},
        {"crystals", Entry::Integer, 0},
        {"it's", Entry::Integer, std::numeric_limits<int32_t>::min()},
        {"key with spaces; and -- more", Entry::Boolean, 0},
        {"minus one", Entry::Integer, -1},
        {"x'); DROP TABLE kv; --", Entry::Integer, 1},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", Entry::Integer, 123456789},
        {"\xF0\x9F\x9A\x80 pod", Entry::Integer, 9},
    };
    return entries;
}

// Chooses the setter by the entry's type because the setter decides the type that is stored: a
// boolean written with setInteger would come back as an Integer and fail the comparison.
void writeAll(KeyValueStore& store, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.type == Entry::Boolean) {
            store.setBool(e.key, e.value != 0);
        } else {
            store.setInteger(e.key, e.value);
        }
    }
}

TEST_F(StoreTest, ExtremeValuesAndAwkwardKeysSurviveAReopenLiterally) {
    {
        auto store = KeyValueStore::open(path_);
        writeAll(*store, awkwardEntries());
        store->commit();
    }
    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->entries(), awkwardEntries());
    EXPECT_TRUE(eng::takeLogLines().empty());

    // On disk each key is one row, stored as given.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // The key is bound as a parameter, not pasted into the SQL, so quotes and semicolons in it are
    // matched as plain text.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key = ?1", -1, &count, nullptr),
              SQLITE_OK);
    for (const Entry& e : awkwardEntries()) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key. The length of -1 means up to
        // the terminating NUL, which is enough because none of these keys contains one.
        sqlite3_bind_text(count, 1, e.key.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count, 0), 1) << e.key;
        // A statement that has been stepped must be reset before the next key can be bound to it.
        sqlite3_reset(count);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(StoreTest, CommittedAndUncommittedWritesSurviveACleanClose) {
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 100);
        store->commit();
        store->setInteger("crystals", 75);  // changed after the commit
        store->setBool("FirstGame", true);  // never committed explicitly
    }
    // The destructor at the end of the scope has to commit what was pending: 75 must have replaced
    // the committed 100, and FirstGame must be there too.
    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->getInteger("crystals"), 75);
    EXPECT_TRUE(reopened->getBool("FirstGame"));
}

TEST_F(StoreTest, AProcessKilledBeforeCommitLeavesTheLastCommittedState) {
    // The parent has no store open at this point. An SQLite connection must not be carried across
    // a fork, so each process opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor runs after _exit: exactly what an abrupt end looks like to the store.
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 100);
        store->setInteger("mg_rank", 2);
        store->commit();
        store->setInteger("crystals", 40);
        store->setBool("tutorial1", true);
        // Piles up far more pending writes than a game would, so that a store passing any of them
        // to the file before the commit would be caught by the comparison below.
        for (int i = 0; i < 3000; ++i) store->setInteger("filler" + std::to_string(i), i);
        // Status 0 means that the child itself read its pending 40, while the parent must find the
        // committed 100 in the file.
        _exit(store->getInteger("crystals") == 40 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->entries(),
              (std::vector<Entry>{{"crystals", Entry::Integer, 100}, {"mg_rank", Entry::Integer, 2}}));
    // Being killed between commits leaves a sound save, so the next start has nothing to report.
    EXPECT_TRUE(eng::takeLogLines().empty());
}

// A program killed inside a commit leaves its journal beside the save ("hot"), and with a tiny page
// cache part of the transaction already in the file. A reader must still see the last commit and
// must leave both files as they are; the next writable open rolls the journal back.
TEST_F(StoreTest, ASaveKilledInsideACommitReadsAsItsLastCommitAndStaysUntouched) {
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 100);
        store->setBool("tutorial1", true);
        ASSERT_TRUE(store->commit());
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) _exit(1);
        // With room for a single page in the cache, SQLite has to write changed pages to the file
        // before any COMMIT, and must first put their old content in the journal.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE kv SET value = 7 WHERE key = 'crystals';",
                     nullptr, nullptr, nullptr);
        // Enough rows to overflow the cache many times, so that the file is really changed when
        // the process ends.
        for (int i = 0; i < 2000; ++i) {
            const std::string sql =
                "INSERT INTO kv VALUES ('filler" + std::to_string(i) + "', 0, " + std::to_string(i) + ");";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        _exit(0);  // no COMMIT, no close: the transaction dies with the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string journal = path_ + "-journal";
    // Without a journal left behind, the checks below would pass on a plain save and prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(journal));
    // Both copies are taken before any open, since a writable open would roll the journal back and
    // change the files.
    const std::string saveBefore = readFile(path_), journalBefore = readFile(journal);

    const std::vector<Entry> committed{{"crystals", Entry::Integer, 100}, {"tutorial1", Entry::Boolean, 1}};
    std::string error;
    auto reader = KeyValueStore::openForReading(path_, error);
    ASSERT_NE(reader, nullptr) << error;
    // The reader must give crystals as 100 and not the uncommitted 7, and must show none of the
    // filler rows.
    EXPECT_EQ(reader->entries(), committed);
    EXPECT_EQ(readFile(path_), saveBefore);
    EXPECT_EQ(readFile(journal), journalBefore);

    // The writable open comes last because it is the one allowed to change the files; after its
    // rollback the same two entries remain.
    EXPECT_EQ(KeyValueStore::open(path_)->entries(), committed);
}

// Another program (a database browser) holding the save's lock inside a transaction when the
// game starts: the game waits, then plays from what the save holds and says it is not saving.
TEST_F(StoreTest, ASaveLockedByAnotherProgramIsPlayedFromWithoutSaving) {
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 4321);
        store->setBool("tutorial1", true);
    }
    // Two pipes keep the processes in step. The child writes a byte once it holds the lock, then
    // blocks until the parent writes one back, so the lock is held through everything the parent
    // does in between.
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) _exit(1);
        // A write inside the transaction, not committed: the file's lock is exclusive.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE kv SET value = 1 WHERE key = 'crystals';", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            _exit(2);
        char go = 'h';
        if (write(fromChild[1], &go, 1) != 1 || read(toChild[0], &go, 1) != 1) _exit(3);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char held = 0;
    // Blocks until the child reports the lock held; opening earlier could find the save still
    // free.
    ASSERT_EQ(read(fromChild[0], &held, 1), 1);
    {
        auto store = KeyValueStore::open(path_);
        EXPECT_EQ(store->entries(),
                  (std::vector<Entry>{{"crystals", Entry::Integer, 4321}, {"tutorial1", Entry::Boolean, 1}}));
        EXPECT_FALSE(store->isPersistent());
        const std::vector<std::string> lines = eng::takeLogLines();
        // Exactly one line, giving both the cause and the consequence for the player.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("database is locked"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("is not being saved"), std::string::npos) << lines[0];
    }
    std::string error;
    auto reader = KeyValueStore::openForReading(path_, error);
    // A reader must manage it too while the lock is still held, and find the committed 4321.
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->getInteger("crystals"), 4321);
    const char go = 'g';
    // Lets the child roll back and close. This comes after the last check that needs the save
    // locked.
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    // A locked save is not a damaged one and must not be moved aside. The last open then finds
    // 4321, as the child's update to 1 was rolled back.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
    EXPECT_EQ(KeyValueStore::open(path_)->getInteger("crystals"), 4321);
}

// Two programs on one save: the second plays from what the save holds and never writes its own
// copy over the first one's.
TEST_F(StoreTest, ASaveHeldByAnotherProgramIsPlayedFromAndNeverWritten) {
    // The second argument is the program name that a later opener is told when it finds the save
    // in use.
    auto first = KeyValueStore::open(path_, "Podstorm");
    first->setInteger("crystals", 10000);
    ASSERT_TRUE(first->commit());
    eng::takeLogLines();

    auto second = KeyValueStore::open(path_, "Podstorm");
    EXPECT_FALSE(second->isPersistent());
    EXPECT_EQ(second->getInteger("crystals"), 10000);
    // Both stores live in this process, so the holder's id is the test's own. The lock therefore
    // has to keep out a second store within one process as well as in another.
    const std::string holder = "Podstorm (process " + std::to_string(getpid()) + ")";
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{"store: the save '" + path_ + "' is in use by " +
                                                            holder + "; progress is not being saved"});
    EXPECT_EQ(second->whyNotSaved(), "it is in use by " + holder);

    // The second buys; the first banks a run meanwhile. Only the first one's values reach the file.
    second->setInteger("crystals", 580);
    second->setInteger("spentCrystals", 9420);
    EXPECT_FALSE(second->commit());
    first->setInteger("crystals", 11010);
    ASSERT_TRUE(first->commit());
    // The second store goes while the first still holds the save, so its destructor is also
    // tested: it must not write the refused 580 and 9420.
    second.reset();
    first.reset();

    auto next = KeyValueStore::open(path_, "Podstorm");
    EXPECT_TRUE(next->isPersistent());  // the lock went with its holder
    // One entry with the first store's 11010. A spentCrystals row here would mean that the second
    // store had reached the file.
    EXPECT_EQ(next->entries(), (std::vector<Entry>{{"crystals", Entry::Integer, 11010}}));
}

// The kernel drops the lock of a program that is killed: the next start saves as usual.
TEST_F(StoreTest, ALockDiesWithItsHolder) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = KeyValueStore::open(path_, "Podstorm");
        store->setInteger("crystals", 7);
        store->commit();
        // SIGKILL cannot be caught, so no destructor or exit handler gets to release the lock; the
        // kernel has to do it when the process ends.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died from a signal. A normal exit would not show what happens to the
    // lock of a killed program.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = KeyValueStore::open(path_, "Podstorm");
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInteger("crystals"), 7);
}

// A key is what every tool can show on one line and carry through JSON exactly; a write to
// anything else is refused, so no save holds a key that an export could not bring back.
TEST_F(StoreTest, OnlyValidKeysAreWritten) {
    struct Case {
        const char* what;
        std::string key;
        bool valid;
    };
    // Each key differs from the others, because has() is checked after each write and a repeated
    // key would find the earlier row's value.
    const Case cases[] = {
        {"plain", "crystals", true},
        {"blanks and punctuation", "key with spaces; and -- %s", true},
        {"two-byte UTF-8", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", true},
        {"four-byte UTF-8", "\xF0\x9F\x9A\x80", true},
        {"empty", "", false},
        {"a tab", "a\tb", false},
        {"a line break", "line\nbreak", false},
        {"DEL", "a\x7f", false},
        {"a C1 control (NEL)", "a\xC2\x85", false},
        {"not UTF-8", "\xff\xfe", false},
        {"an overlong NUL", "\xC0\x80", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
    };
    auto store = KeyValueStore::open(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check and the setter are held to the same column: a key that isValidKey refuses must
        // also leave nothing behind in the store, not even a pending value.
        EXPECT_EQ(KeyValueStore::isValidKey(c.key), c.valid);
        store->setInteger(c.key, 3);
        EXPECT_EQ(store->has(c.key), c.valid);
    }
    store->commit();
    store.reset();
    // The 4 valid rows out of the 14 above. The number has to change when a valid row is added to
    // the table.
    EXPECT_EQ(KeyValueStore::open(path_)->entries().size(), 4u);
}

// A way to put an unusable file at the given path. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BadSave {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Builds a string of exactly count bytes, each from the low 8 bits of one random number: 0x1234
// would give 0x34.
std::string randomBytes(std::size_t count) {
    eng::Random48 random;
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.next31() & 0xFF);
    return bytes;
}

// Joins the folder and path of the fixture with a BadSave from the list. SetUp has already made
// the folder when the test body calls make(path_).
class BadSaveTest : public StoreTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSaveTest, IsMovedAsideAndTheStoreStartsEmptyAndUsable) {
    GetParam().make(path_);
    // Kept before the store is opened, since opening moves the file away; the copy is compared
    // with the moved one at the end.
    const std::string original = readFile(path_);
    eng::takeLogLines();

    // The folder is fresh, so the first number tried is free.
    const std::string moved = path_ + ".corrupt-1";
    {
        auto store = KeyValueStore::open(path_);
        EXPECT_EQ(eng::takeLogLines(),
                  std::vector<std::string>{"store: '" + path_ + "' is not a valid save; moved it to '" +
                                           moved + "' and started empty"});
        EXPECT_TRUE(store->entries().empty());
        EXPECT_TRUE(store->isPersistent());
        store->setInteger("crystals", 5);
        store->commit();
    }
    // The bad file is moved and not repaired, so every byte of it is still there for anyone who
    // wants to recover it.
    EXPECT_EQ(readFile(moved), original);
    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->getInteger("crystals"), 5);
    // The save made in its place is a valid one, and the second open has nothing to complain of.
    EXPECT_TRUE(eng::takeLogLines().empty());
}

// Each case goes through the same test under its own name. They run from files that are not SQLite
// at all to sound databases that lack the kv table the store expects.
INSTANTIATE_TEST_SUITE_P(
    Store, BadSaveTest,
    ::testing::Values(
        BadSave{"RandomBytes", [](const std::string& path) { writeFile(path, randomBytes(8192)); }},
        BadSave{"SqliteHeaderThenGarbage",
                [](const std::string& path) {
                    // The length of 16 is given because the text ends in a NUL, 15 characters and
                    // the NUL, which a plain C string would lose. With 4080 random bytes the file
                    // is 4096 long.
                    writeFile(path, std::string("SQLite format 3\0", 16) + randomBytes(4080));
                }},
        BadSave{"TruncatedDatabase",
                [](const std::string& path) {
                    {
                        // The inner scope closes the store, and so saves all its rows, before the
                        // file is cut.
                        auto store = KeyValueStore::open(path);
                        for (int i = 0; i < 2000; ++i)
                            store->setInteger("key number " + std::to_string(i), i);
                    }
                    // The first half keeps a genuine SQLite header, so the damage lies in the
                    // pages that are gone and not in the start of the file.
                    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
                }},
        BadSave{"KvOfAnotherShape",
                [](const std::string& path) {
                    // A table with the right name but no type column, and with text where the
                    // store keeps integers.
                    runSql(path, "CREATE TABLE kv(key TEXT, value TEXT); INSERT INTO kv VALUES('a','b');");
                }},
        BadSave{"KvWithoutAPrimaryKey",
                [](const std::string& path) {
                    // The columns are right, but without a primary key nothing stops the same key
                    // from having two rows.
                    runSql(path, "CREATE TABLE kv(key TEXT, type INTEGER, value INTEGER);");
                }},
        BadSave{"KvIsAView",
                [](const std::string& path) { runSql(path, "CREATE VIEW kv AS SELECT 1 AS key;"); }},
        BadSave{"AnotherProgramsDatabase",
                [](const std::string& path) {
                    // A perfectly good database with no kv table. It is moved aside whole, so the
                    // store does not add its own table to another program's data.
                    runSql(path,
                           "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes "
                           "VALUES(1, 'mine');");
                }}),
    [](const ::testing::TestParamInfo<BadSave>& test) { return std::string(test.param.name); });

// The first column of the first row of a query, as text ("" when there is none).
std::string queryText(const std::string& path, const char* sql) {
    // Opened read-only, so that the query neither creates a file nor changes one. Each failure on
    // the way, and a NULL result, leaves the text empty.
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // Called even when the open failed, because SQLite usually hands back a handle then too, and
    // it has to be released.
    sqlite3_close(db);
    return text;
}

// A save holding something the store does not know: what it can read is kept and played, the
// rest is left in the file as it was, and the save is written as usual.
struct KeptSave {
    // Names the test, so it must be unique and made of letters and digits.
    const char* name;
    const char* sql;         // run on a save holding crystals 250 and tutorial1 true
    const char* check;       // a query whose answer shows the unknown part untouched
    const char* answer;      // before and after the store has written to the file
    const char* ignoredKey;  // a row the store cannot read, named in the log; "" for none
};

// Runs the KeptSave cases with the same folder fixture; runSql adds the unknown part to a save
// that a store has already written and closed.
class KeptSaveTest : public StoreTest, public ::testing::WithParamInterface<KeptSave> {};

TEST_P(KeptSaveTest, KeepsWhatItCanReadAndLeavesTheRestAsItIs) {
    const KeptSave& c = GetParam();
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 250);
        store->setBool("tutorial1", true);
    }
    runSql(path_, c.sql);
    // Checks the query before the store sees the file, so that the same answer at the end means
    // untouched and not simply never there.
    ASSERT_EQ(queryText(path_, c.check), c.answer);
    eng::takeLogLines();
    {
        auto store = KeyValueStore::open(path_);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->entries(),
                  (std::vector<Entry>{{"crystals", Entry::Integer, 250}, {"tutorial1", Entry::Boolean, 1}}));
        const std::vector<std::string> lines = eng::takeLogLines();
        // Extra tables, columns, indexes, triggers and views are accepted silently; a row that
        // cannot be read earns one line naming the first such key. In the case with a tab in the
        // key, the log shows it as a?b, keeping the message on one line.
        if (std::string(c.ignoredKey).empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("(the first: '" + std::string(c.ignoredKey) + "')"), std::string::npos)
                << lines[0];
        }
        // Changes an existing row and adds a new one. Rewriting crystals matters: it is the row
        // that carries the extra column's value, and its update would set off the planted trigger.
        store->setInteger("crystals", 300);
        store->setInteger("mg_rank", 4);
        EXPECT_TRUE(store->commit());
    }
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
    // The same query must give the same answer after the commit, so the write went round the
    // unknown part.
    EXPECT_EQ(queryText(path_, c.check), c.answer);
    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->getInteger("crystals"), 300);
    EXPECT_EQ(reopened->getInteger("mg_rank"), 4);
    // This row was not written again after the SQL ran, so it would be gone if the trigger had
    // emptied the table during the commit.
    EXPECT_TRUE(reopened->getBool("tutorial1"));
}

// Each case pairs the SQL that plants something with a query that finds it again. The value
// 4294967296 is 2 to the power 32, beyond the int32_t maximum of 2147483647; cut to 32 bits it
// would read as 0, so the row is ignored instead.
INSTANTIATE_TEST_SUITE_P(
    Store, KeptSaveTest,
    ::testing::Values(
        KeptSave{"AnExtraTable", "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('kept');",
                 "SELECT text FROM notes", "kept", ""},
        // The extra column keeps its value when the store rewrites the row.
        KeptSave{
            "AnExtraColumn",
            "ALTER TABLE kv ADD COLUMN note TEXT DEFAULT 'none'; UPDATE kv SET note = 'mine' WHERE key = "
            "'crystals';",
            "SELECT note FROM kv WHERE key = 'crystals'", "mine", ""},
        KeptSave{"AnExtraIndex", "CREATE INDEX by_value ON kv(value);",
                 "SELECT count(*) FROM sqlite_master WHERE name = 'by_value'", "1", ""},
        KeptSave{"AValueOfAnotherType", "INSERT INTO kv VALUES('pilot', 0, 'ace');",
                 "SELECT value FROM kv WHERE key = 'pilot'", "ace", "pilot"},
        KeptSave{"AnUnknownTypeCode", "INSERT INTO kv VALUES('mystery', 7, 1);",
                 "SELECT type FROM kv WHERE key = 'mystery'", "7", "mystery"},
        KeptSave{"AKeyWithATab", "INSERT INTO kv VALUES('a' || char(9) || 'b', 0, 1);",
                 "SELECT value FROM kv WHERE key = 'a' || char(9) || 'b'", "1", "a?b"},
        KeptSave{"AValueBeyond32Bits", "INSERT INTO kv VALUES('big', 0, 4294967296);",
                 "SELECT value FROM kv WHERE key = 'big'", "4294967296", "big"},
        // Triggers and views never run: the trigger would empty kv at the first write.
        KeptSave{"APlantedTrigger", "CREATE TRIGGER planted AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;",
                 "SELECT count(*) FROM sqlite_master WHERE name = 'planted'", "1", ""},
        KeptSave{"AViewBeside", "CREATE VIEW planted AS SELECT * FROM kv;",
                 "SELECT count(*) FROM sqlite_master WHERE name = 'planted'", "1", ""}),
    [](const ::testing::TestParamInfo<KeptSave>& test) { return std::string(test.param.name); });

// A newer version's save is played from what it holds and never written.
TEST_F(StoreTest, ASaveOfANewerVersionIsReadAndLeftUntouched) {
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 250);
    }
    EXPECT_EQ(queryText(path_, "PRAGMA user_version"), "1");  // what this version writes
    // The raised version number is what makes the save a newer one: an extra table alone is
    // accepted and the save still written, as the AnExtraTable case shows.
    runSql(path_, "PRAGMA user_version = 2; CREATE TABLE loadout(slot INTEGER, weapon INTEGER);");
    // Taken after the SQL has run, so it is the newer save itself that has to stay the same byte
    // for byte.
    const std::string before = readFile(path_);
    eng::takeLogLines();
    {
        auto store = KeyValueStore::open(path_);
        EXPECT_EQ(eng::takeLogLines(),
                  std::vector<std::string>{"store: '" + path_ +
                                           "': this save was written by a newer version; progress is not "
                                           "being saved"});
        EXPECT_FALSE(store->isPersistent());
        EXPECT_EQ(store->getInteger("crystals"), 250);
        // The value is taken in memory but refused by the commit, and it is still unsaved when the
        // store is destroyed. The comparison after the scope covers both chances to write.
        store->setInteger("crystals", 300);
        EXPECT_FALSE(store->commit());
    }
    EXPECT_EQ(readFile(path_), before);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
    std::string error;
    // A reader accepts the newer save too, and finds 250 rather than the refused 300.
    auto reader = KeyValueStore::openForReading(path_, error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->getInteger("crystals"), 250);
}

TEST_F(StoreTest, ABadSaveGoesToTheFirstFreeCorruptName) {
    // Takes the first name, so the store has to go on to .corrupt-2 and leave this file's content
    // alone.
    writeFile(path_ + ".corrupt-1", "an earlier bad save");
    writeFile(path_, "not a database either, and long enough to be read as one: " + std::string(600, '#'));
    auto store = KeyValueStore::open(path_);
    ASSERT_EQ(eng::takeLogLines().size(), 1u);
    EXPECT_EQ(readFile(path_ + ".corrupt-1"), "an earlier bad save");
    EXPECT_TRUE(std::filesystem::exists(path_ + ".corrupt-2"));
    EXPECT_TRUE(store->isPersistent());
}

TEST_F(StoreTest, MissingParentFoldersAreCreated) {
    // Neither a nor b exists yet, so more than one level of folders has to be made.
    const std::string nested = (folder_ / "a" / "b" / "progress.sqlite").string();
    {
        auto store = KeyValueStore::open(nested);
        EXPECT_TRUE(store->isPersistent());
        store->setInteger("podVersion", 2);
    }
    EXPECT_EQ(KeyValueStore::open(nested)->getInteger("podVersion"), 2);
}

// Where no save can be opened at the path, the store still works for the session, says so in one
// line naming the path, and reports itself as not persistent.
TEST_F(StoreTest, AnUnusablePathFallsBackToMemoryWithoutTouchingIt) {
    writeFile((folder_ / "plain-file").string(), "x");
    std::filesystem::create_directory(folder_ / "a-folder");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"parent is a regular file", (folder_ / "plain-file" / "progress.sqlite").string()},
        {"path is a folder", (folder_ / "a-folder").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = KeyValueStore::open(c.path);
        const std::vector<std::string> lines = eng::takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("'" + c.path + "'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("in memory only"), std::string::npos) << lines[0];
        EXPECT_FALSE(store->isPersistent());
        store->setInteger("crystals", 3);
        store->commit();
        // A commit that has nowhere to write must not lose the value for the running game.
        EXPECT_EQ(store->getInteger("crystals"), 3);
    }
    // What stood in the way is still there unchanged, and the folder was not renamed as a bad save
    // would be.
    EXPECT_EQ(readFile((folder_ / "plain-file").string()), "x");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "a-folder"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a-folder.corrupt-1"));
}

// Reading never creates, moves or changes a file, whatever it holds.
TEST_F(StoreTest, OpeningForReadingLeavesEveryFileAsItIs) {
    std::string error;
    // A save that does not exist is not an error for a reader: it gets an empty store, and no file
    // is created.
    auto absent = KeyValueStore::openForReading(path_, error);
    ASSERT_NE(absent, nullptr) << error;
    EXPECT_TRUE(absent->entries().empty());
    EXPECT_FALSE(std::filesystem::exists(path_));

    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 100);
    }
    const std::string save = readFile(path_);
    auto existing = KeyValueStore::openForReading(path_, error);
    ASSERT_NE(existing, nullptr) << error;
    EXPECT_EQ(existing->entries(), (std::vector<Entry>{{"crystals", Entry::Integer, 100}}));
    EXPECT_FALSE(existing->isPersistent());
    // The reader is closed before the bytes are compared, so a change made on closing would be
    // noticed as well.
    existing.reset();
    EXPECT_EQ(readFile(path_), save);

    // The old save has to go first: a notes table added beside a valid kv would be accepted as an
    // extra table.
    std::filesystem::remove(path_);
    runSql(path_, "CREATE TABLE notes(text TEXT);");
    const std::string foreign = readFile(path_);
    // Where open() would move this file aside and start empty, a reader gets a null pointer and a
    // message, and the file stays where it is.
    EXPECT_EQ(KeyValueStore::openForReading(path_, error), nullptr);
    EXPECT_NE(error.find("not a valid save"), std::string::npos) << error;
    EXPECT_EQ(readFile(path_), foreign);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
}

// The default VFS, wrapped to note every journal deletion and whether SQLite asked for the folder
// to be synced after it: without that sync a power cut can bring the journal back and undo a commit.
class JournalDeletionSpy {
public:
    JournalDeletionSpy() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copies the whole table of functions, so every operation except the deletion replaced
        // below goes straight to the real VFS.
        spy_ = *real_;
        spy_.zName = "journal-deletion-spy";
        spy_.xDelete = &JournalDeletionSpy::deleteFile;
        // Set before the VFS is registered, because deleteFile is static and finds the spy through
        // this pointer. One spy can be in use at a time.
        active_ = this;
        // The 1 makes the spy the default VFS for connections opened from now on, so it must be
        // constructed before the store under test.
        sqlite3_vfs_register(&spy_, 1);
    }
    // Makes the real VFS the default again and then clears active_. Stores opened through the spy
    // must be closed by now, since their deletions still pass through it.
    ~JournalDeletionSpy() {
        sqlite3_vfs_unregister(&spy_);
        sqlite3_vfs_register(real_, 1);
        active_ = nullptr;
    }
    // SQLite keeps the address of spy_ and active_ points at this object, so a copy would not be
    // the one in use.
    JournalDeletionSpy(const JournalDeletionSpy&) = delete;
    JournalDeletionSpy& operator=(const JournalDeletionSpy&) = delete;

    int deletions = 0;
    int deletionsWithoutFolderSync = 0;

private:
    static int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
        const std::string file = name;
        // The ending is 8 characters long, so the length check asks for a name in front of it.
        // Other files pass through uncounted.
        if (file.size() > 8 && file.ends_with("-journal")) {
            ++active_->deletions;
            if (!syncFolder) ++active_->deletionsWithoutFolderSync;
        }
        // Hands over real_ and not the VFS it was called with, and passes the sync request on, so
        // the deletion happens just as it would without the spy.
        return active_->real_->xDelete(active_->real_, name, syncFolder);
    }

    static inline JournalDeletionSpy* active_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs spy_{};
};

TEST_F(StoreTest, ACommitSyncsTheFolderAfterRemovingItsJournal) {
    // Declared before the store, so the store is destroyed first and closes its connection while
    // the spy is still registered.
    JournalDeletionSpy spy;
    auto store = KeyValueStore::open(path_);
    for (int i = 1; i <= 3; ++i) {
        store->setInteger("crystals", i);
        ASSERT_TRUE(store->commit());
    }
    // At least one deletion for each of the three commits; opening a new save may add more. It
    // also shows that the zero below was not reached by seeing no deletions.
    EXPECT_GE(spy.deletions, 3);
    EXPECT_EQ(spy.deletionsWithoutFolderSync, 0);
}

// A full disk, in a child process: writes beyond 1 KiB fail there, and the save is larger.
TEST_F(StoreTest, ACommitThatFailsSaysSoOnceAndKeepsTheWritesForTheNextTry) {
    // The temporary store is destroyed at the end of the statement, which saves the value and
    // leaves a complete save behind before the fork.
    KeyValueStore::open(path_)->setInteger("crystals", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = KeyValueStore::open(path_);
        eng::takeLogLines();
        // The signal's default action would kill the child at the first write past the limit.
        // Ignored, it lets the write fail with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit and keeps the hard one, so the child is allowed to raise it again
        // afterwards.
        const rlimit full{1024, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        store->setInteger("crystals", 2);
        // The two commits run in this order, the second a retry of the same pending write that
        // fails without logging again.
        const bool firstFailed = !store->commit(), secondFailed = !store->commit();
        const std::vector<std::string> lines = eng::takeLogLines();
        const bool saidOnce =
            lines.size() == 1 && lines[0].find("progress is not being saved") != std::string::npos;
        setrlimit(RLIMIT_FSIZE, &limit);
        // Nothing is set again before this commit: it succeeds in saving 2 only if the failed
        // tries kept the write pending.
        const bool savedLater = store->commit();
        // One bit for each check that failed, so the parent can tell them apart: 0 when all
        // passed, 4 when just the logging was wrong, 5 when the first commit also claimed success.
        _exit((firstFailed ? 0 : 1) | (secondFailed ? 0 : 2) | (saidOnce ? 0 : 4) | (savedLater ? 0 : 8));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the first commit on a full disk reported success";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the retry on a full disk reported success";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "the failure was not logged exactly once";
    EXPECT_EQ(WEXITSTATUS(status) & 8, 0) << "the writes were not saved once the disk had room";
    EXPECT_EQ(KeyValueStore::open(path_)->getInteger("crystals"), 2);
}

// A tool that has told its user a write was lost must not save it at exit after all.
TEST_F(StoreTest, DiscardedWritesAreNeverSavedLater) {
    KeyValueStore::open(path_)->setInteger("crystals", 1);
    {
        auto store = KeyValueStore::open(path_);
        store->setInteger("crystals", 2);
        store->setBool("FirstGame", true);
        store->discardPending();
        // With the pending writes dropped there is nothing to save, which counts as success. The
        // destructor then has nothing to write either, so the file keeps 1.
        EXPECT_TRUE(store->commit());
    }
    auto reopened = KeyValueStore::open(path_);
    EXPECT_EQ(reopened->getInteger("crystals"), 1);
    EXPECT_FALSE(reopened->has("FirstGame"));
}

// The browser carries the file to IndexedDB from the hook: it must run after the writes are in
// the file, and only then - not for a commit with nothing to write, nor for one that failed.
TEST_F(StoreTest, TheDurabilityHookRunsAfterEachCommitThatWroteWithTheWritesInTheFile) {
    auto store = KeyValueStore::open(path_);
    std::vector<int32_t> inFileAtHook;
    store->setDurabilityHook([&] {
        std::string error;
        // Reads the save through its own connection while the hook runs, so it finds the new value
        // only if the transaction is already complete.
        auto reader = KeyValueStore::openForReading(path_, error);
        // The -1 stands for a reader that could not be opened; the test never writes it, so it
        // cannot pass for a real value.
        inFileAtHook.push_back(reader ? reader->getInteger("crystals") : -1);
    });
    EXPECT_TRUE(store->commit());  // nothing pending
    store->setInteger("crystals", 5);
    EXPECT_TRUE(store->commit());
    store->setInteger("crystals", 5);  // unchanged: nothing to write
    EXPECT_TRUE(store->commit());
    store->setInteger("crystals", 7);
    EXPECT_TRUE(store->commit());
    // Four commits gave two calls: the first had nothing pending and the third repeated the stored
    // 5, leaving the ones that wrote 5 and 7.
    EXPECT_EQ(inFileAtHook, (std::vector<int32_t>{5, 7}));

    int calls = 0;
    // A regular file where the folder should be keeps the second store in memory, so its commit
    // fails and its hook must stay silent.
    std::ofstream(folder_ / "not-a-folder") << "a file where the folder should be";
    auto memoryOnly = KeyValueStore::open((folder_ / "not-a-folder" / "progress.sqlite").string());
    ASSERT_FALSE(memoryOnly->isPersistent());
    memoryOnly->setDurabilityHook([&] { ++calls; });
    memoryOnly->setInteger("crystals", 1);
    EXPECT_FALSE(memoryOnly->commit());
    EXPECT_EQ(calls, 0) << "a commit that saved nothing was reported as durable";
}

}  // namespace
