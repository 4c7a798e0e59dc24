#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Reads a file that comes from outside (a script, a replay, settings, an import) whole, refusing
// what is not a regular file and what is larger than the caller's cap: a FIFO would block the
// read for ever, a link to /dev/zero would read without end, a folder reads as nothing.
struct InputFile {
    enum Status {
        Read,     // `text` holds the whole file
        Absent,   // there is no file at the path (`error` says so too)
        Refused,  // `error` says why: "cannot read 'PATH': not a regular file", "... larger than N bytes",
                  // or the system's reason (permission denied, too many levels of symbolic links)
    };
    Status status = Absent;
    std::string text;
    std::string error;
};

InputFile readInputFile(const std::string& path, std::size_t maxBytes);

// Why the path names something other than a regular file ("a folder", "not a regular file"), or
// "" when it is one or there is nothing there. Follows links.
std::string notARegularFile(const std::string& path);

}  // namespace eng
