#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// A file the program writes for someone else (a snapshot, a picture, an export, an input log).
// Written data counts only once it is flushed and the file closed without error: a full disk often
// shows only there, so every write, flush and close is checked and the first failure is kept.
class OutputFile {
public:
    // Creates or truncates the file; null, with `error` ("cannot write 'PATH': reason"), when it
    // cannot be opened.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& error);

    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    void flush();
    // Flushes and closes; "" when everything written reached the file, else the first failure
    // ("cannot write 'PATH': No space left on device").
    std::string close();
    bool failed() const { return !error_.empty(); }

private:
    OutputFile(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
    void fail(int code);

    std::string path_;
    std::FILE* file_;
    std::string error_;
};

// Writes the whole of `bytes` to `path` and closes it; "" on success, else why not, as above.
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace eng
