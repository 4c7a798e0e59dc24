// The commit-heavy side of the kill harness (kill_saves.sh).
//   store_commit_writer write SAVE   commits round after round, printing each round once its
//                                    commit has returned, until killed
//   store_commit_writer frames SAVE  the same rounds as a game frame writes them: each key with a
//                                    commit requested of its own, the one commit made as the frame
//                                    ends; a round is printed once its frame has ended
//   store_commit_writer background SAVE  the same rounds committed through the store's writer
//                                    thread without waiting; every third round is waited for and
//                                    printed once it is in the file
//   store_commit_writer check SAVE N checks that the save opens and holds a whole round of at
//                                    least N (the last round printed before the kill)
// A round writes several keys in one commit, as the game does when a run is banked, so a kill
// that left a half-written round shows as keys that disagree.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

constexpr int kRanks = 9;

std::string rankKey(int k) { return "rank_" + std::to_string(k); }

// With `requests`, each write asks for a commit at the frame's end, as the game's events do.
void writeRound(eng::KeyValueStore& store, int round, bool requests) {
    auto request = [&] {
        if (requests) store.requestCommit();
    };
    store.setInteger("round", round);
    request();
    store.setInteger("crystals", round * 7);
    request();
    store.setBool("odd", round % 2 == 1);
    request();
    store.setInteger(rankKey(round % kRanks), round);
    request();
}

bool acknowledge(int round) {
    const std::string line = std::to_string(round) + "\n";
    // Unbuffered: a printed round is one whose commit returned.
    return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

int write(const std::string& path) {
    auto store = eng::KeyValueStore::open(path);
    if (!store->isPersistent()) return 1;
    for (int round = store->getInteger("round") + 1;; ++round) {
        writeRound(*store, round, false);
        if (!store->commit() || !acknowledge(round)) return 1;
    }
}

// The window's way: commits never wait for the disk; a kill can land in any transaction the
// writer makes, merged or not.
int writeInBackground(const std::string& path) {
    auto store = eng::KeyValueStore::open(path);
    if (!store->isPersistent()) return 1;
    store->writeInBackground();
    if (!store->writesInBackground()) return 1;
    for (int round = store->getInteger("round") + 1;; ++round) {
        writeRound(*store, round, false);
        if (!store->commit()) return 1;
        if (round % 3 == 0 && (!store->waitForWrites() || !acknowledge(round))) return 1;
    }
}

// Writes a round in its update, as a screen does inside the frame.
struct RoundWriter : eng::Node {
    eng::KeyValueStore* store = nullptr;
    int round = 0;
    void update(float) override { writeRound(*store, ++round, true); }
};

int writeInFrames(const std::string& path) {
    auto store = eng::KeyValueStore::open(path);
    if (!store->isPersistent()) return 1;
    int commits = 0;
    store->setDurabilityHook([&commits] { ++commits; });
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    director.setStore(store.get());
    auto scene = eng::Scene::create();
    auto writer = std::make_shared<RoundWriter>();
    writer->store = store.get();
    writer->round = store->getInteger("round");
    scene->addChild(writer);
    writer->scheduleUpdate();
    director.runWithScene(scene);
    for (;;) {
        const int before = writer->round;
        clock.advanceFrame();
        director.stepFrame(1.0f / 60);
        if (writer->round == before) continue;  // the frame that starts the scene
        // The frame's writes went in one commit, not one for each request.
        if (commits != 1 || !acknowledge(writer->round)) return 1;
        commits = 0;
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
    if (argc == 3 && std::string(argv[1]) == "frames") return writeInFrames(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "background") return writeInBackground(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "check") return check(argv[2], std::atoi(argv[3]));
    std::fprintf(
        stderr, "usage: store_commit_writer write SAVE | frames SAVE | background SAVE | check SAVE ROUND\n");
    return 2;
}
