/*
 * Reads a regular file of limited size into memory, turning failures into a status and a message.
 * readInputFile opens first and inspects the descriptor, so its checks and reads concern the same
 * file even if the path is replaced meanwhile.
 */
#include "engine/platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "a folder, not a regular file";
    return "not a regular file";
}

// Closes the descriptor when the read is over.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string notARegularFile(const std::string& path) {
    struct stat info {};
    // A failed stat also gives an empty string, so an empty result does not prove the file exists.
    if (::stat(path.c_str(), &info) != 0) return {};
    return kindOf(info);
}

InputFile readInputFile(const std::string& path, std::size_t maxBytes) {
    InputFile result;
    const auto refuse = [&](const std::string& why) {
        result.status = InputFile::Refused;
        result.text.clear();
        result.error = "cannot read '" + path + "': " + why;
        return result;
    };
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        // Saved first, because building the message could change errno.
        const int code = errno;
        refuse(std::strerror(code));
        // Must follow refuse(), which sets Refused.
        if (code == ENOENT) result.status = InputFile::Absent;
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return refuse(std::strerror(errno));
    if (const std::string kind = kindOf(info); !kind.empty()) return refuse(kind);
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Spares reading a file already known to be too large; exactly maxBytes is still accepted.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return refuse(tooLarge);

    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        result.text.append(buffer, static_cast<std::size_t>(n));
        if (result.text.size() > maxBytes) return refuse(tooLarge);  // it grew while being read
    }
    result.status = InputFile::Read;
    return result;
}

}  // namespace eng
