#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The debug log. Each call is one line: echoed to stderr (unless silenced), passed to the sink (if any)
// and kept in a capture buffer that snapshots drain. A trailing newline in the format is dropped.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The lines logged since the last take, oldest first. The buffer keeps only the most recent
// kLogCaptureLimit lines, so a run that never takes cannot grow without end.
inline constexpr std::size_t kLogCaptureLimit = 10000;
std::vector<std::string> takeLogLines();
// The same lines, left in the buffer.
std::vector<std::string> capturedLogLines();

// Headless runs turn the stderr echo off; it is on by default.
void setLogEcho(bool echo);

// Receives every line as it is logged; an empty function removes the sink.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
