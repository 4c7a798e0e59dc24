// The commit-heavy side of the kill harness (kill_saves.sh).
//   store_commit_writer write SAVE   commits round after round, printing each round once its
//                                    commit has returned, until killed
//   store_commit_writer check SAVE N checks that the save opens and holds a whole round of at
//                                    least N (the last round printed before the kill)
// A round writes several keys in one commit, as the game does when a run is banked, so a kill
// that left a half-written round shows as keys that disagree.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

constexpr int kRanks = 9;

std::string rankKey(int k) { return "rank_" + std::to_string(k); }

void writeRound(eng::KeyValueStore& store, int round) {
    store.setInteger("round", round);
    store.setInteger("crystals", round * 7);
    store.setBool("odd", round % 2 == 1);
    store.setInteger(rankKey(round % kRanks), round);
}

int write(const std::string& path) {
    auto store = eng::KeyValueStore::open(path);
    if (!store->isPersistent()) return 1;
    for (int round = store->getInteger("round") + 1;; ++round) {
        writeRound(*store, round);
        if (!store->commit()) return 1;
        const std::string line = std::to_string(round) + "\n";
        // Unbuffered: a printed round is one whose commit returned.
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}

int check(const std::string& path, int acknowledged) {
    std::string error;
    auto store = eng::KeyValueStore::openForReading(path, error);
    if (!store) {
        std::printf("the save does not open: %s\n", error.c_str());
        return 1;
    }
    const int round = store->getInteger("round");
    if (round < acknowledged) {
        std::printf("round %d was committed, the save holds round %d\n", acknowledged, round);
        return 1;
    }
    bool whole = store->getInteger("crystals") == round * 7 && store->getBool("odd") == (round % 2 == 1);
    // Every rank key holds the last round that wrote it.
    for (int k = 0; k < kRanks && round > 0; ++k) {
        const int last = round - ((round - k) % kRanks + kRanks) % kRanks;
        const int expected = last >= 1 ? last : 0;
        whole = whole && store->getInteger(rankKey(k)) == expected;
    }
    if (!whole) {
        std::printf("round %d is not whole in the save\n", round);
        return 1;
    }
    std::printf("%d\n", round);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogEcho(false);
    if (argc == 3 && std::string(argv[1]) == "write") return write(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "check") return check(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: store_commit_writer write SAVE | check SAVE ROUND\n");
    return 2;
}
