#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace eng {

namespace {

constexpr int kPollMs = 50;
constexpr std::size_t kLongestHolderText = 200;

// What the holder wrote in the lock file, or "another program".
std::string holderIn(int fd) {
    char text[kLongestHolderText];
    const ssize_t n = pread(fd, text, sizeof text, 0);
    std::string holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) holder.pop_back();
    for (char& c : holder)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return holder.empty() ? "another program" : holder;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::take(const std::string& savePath, const std::string& holder, int waitMs,
                                         std::string& heldBy) {
    const std::string path = savePath + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::unique_ptr<SaveLock>(new SaveLock(-1));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // A file system without locks (some network ones, the browser's) cannot say who holds the
        // save; the program goes on as it did before there were locks.
        if (errno != EWOULDBLOCK) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            heldBy = holderIn(fd);
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    const std::string text = holder + " (process " + std::to_string(getpid()) + ")\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
