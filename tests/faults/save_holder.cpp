// What another program can do to a save, from outside the game:
//   save_holder hold SAVE        begins an exclusive transaction with a write in it, as a database
//                                browser would, prints "held" and keeps it until stdin closes
//   save_holder interrupt SAVE   dies inside a commit (a kill), leaving the save's journal behind
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

int hold(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE kv SET value = value + 1;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return 0;
}

int interrupt(sqlite3* db) {
    // A tiny cache makes SQLite write changed pages into the file before the commit, so the
    // journal left behind is needed to roll them back.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE kv SET value = value + 1;", nullptr, nullptr,
                 nullptr);
    for (int i = 0; i < 2000; ++i) {
        const std::string sql =
            "INSERT INTO kv VALUES ('filler" + std::to_string(i) + "', 0, " + std::to_string(i) + ");";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    _exit(0);  // no COMMIT, no close
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_holder hold|interrupt SAVE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) return 1;
    const std::string mode = argv[1];
    const int code = mode == "hold" ? hold(db) : mode == "interrupt" ? interrupt(db) : 2;
    sqlite3_close(db);
    return code;
}
