/*
 * Formats printf-style messages into lines and hands each to stderr, an optional sink and a
 * bounded buffer. All functions work on one process-wide LogState with no lock around it, so
 * callers on several threads must take turns.
 */
#include "engine/platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <utility>

namespace eng {

namespace {

struct LogState {
    bool echo = true;
    std::function<void(const std::string&)> sink;
    std::deque<std::string> captured;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& state() {
    static LogState instance;
    return instance;
}

std::string formatLine(const char* fmt, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real write.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length <= 0) return {};

    std::string line(static_cast<std::size_t>(length), '\0');
    // vsnprintf writes the terminating NUL too; std::string owns room for it past size().
    std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);

    LogState& log = state();
    if (log.echo) std::fprintf(stderr, "%s\n", line.c_str());
    // The sink has to run before the move below takes the text away.
    if (log.sink) log.sink(line);
    log.captured.push_back(std::move(line));
    // Checked on every call, so removing one line is enough to return to the limit.
    if (log.captured.size() > kLogCaptureLimit) log.captured.pop_front();
}

std::vector<std::string> takeLogLines() {
    std::deque<std::string>& captured = state().captured;
    std::vector<std::string> lines(std::make_move_iterator(captured.begin()),
                                   std::make_move_iterator(captured.end()));
    captured.clear();
    return lines;
}

std::vector<std::string> capturedLogLines() {
    const std::deque<std::string>& captured = state().captured;
    return {captured.begin(), captured.end()};
}

void setLogEcho(bool echo) { state().echo = echo; }

void setLogSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

}  // namespace eng
