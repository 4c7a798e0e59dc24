/*
 * Writes through C stdio and keeps the first failure, so a caller can issue many writes and look
 * at the outcome once, from close(). create() hands out an object only when the stream is open.
 * Each later step clears errno, does its call and passes errno to fail(), which turns it into the
 * message that close() returns.
 */
#include "engine/platform/output_file.h"

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string cannotWrite(const std::string& path, int code) {
    // A stdio call can fail without setting errno; code 0 then gives the general "write error".
    return "cannot write '" + path + "': " + (code != 0 ? std::strerror(code) : "write error");
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = cannotWrite(path, errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, file));
}

// Destroying the object without close() still releases the stream, but a failure found at this
// point reaches nobody.
OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

void OutputFile::fail(int code) {
    if (error_.empty()) error_ = cannotWrite(path_, code);
}

void OutputFile::write(std::string_view bytes) {
    if (!file_ || bytes.empty()) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void OutputFile::flush() {
    if (!file_) return;
    errno = 0;
    if (std::fflush(file_) != 0) fail(errno);
}

std::string OutputFile::close() {
    if (file_) {
        flush();
        errno = 0;
        if (std::fclose(file_) != 0) fail(errno);
        // Keeps the destructor from closing the stream twice, and makes later writes and flushes
        // do nothing; a second close() returns the same result.
        file_ = nullptr;
    }
    return error_;
}

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
    std::string error;
    std::unique_ptr<OutputFile> file = OutputFile::create(path, error);
    if (!file) return error;
    file->write(bytes);
    return file->close();
}

}  // namespace eng
