#pragma once

#include <memory>
#include <string>

namespace eng {

// Holds a save for one program while it runs, so that a second program on the same save cannot
// silently write its own copy of the values over the first one's (each keeps the values in
// memory and writes them back). The lock is an advisory flock on "<save>.lock" beside the save:
// the kernel drops it when the holder exits, even by a kill, so a stale lock never outlives its
// program. The file holds the holder's name and process id, for the message a second program
// shows; it is left in place (removing it would let two programs lock two different files).
class SaveLock {
public:
    // Takes the lock, waiting up to `waitMs` for a holder that is about to let go (a `store set`
    // finishing). Null when another program keeps it; `heldBy` then names it ("Podstorm (process
    // 1234)", or "another program" when the file does not say). Where no lock file can be made (a
    // read-only folder, where no journal can be made either, so nothing can be written) or the
    // file system has no locks, the lock is taken without one.
    static std::unique_ptr<SaveLock> take(const std::string& savePath, const std::string& holder, int waitMs,
                                          std::string& heldBy);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace eng
