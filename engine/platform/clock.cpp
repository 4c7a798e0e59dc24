#include "engine/platform/clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

Clock::~Clock() = default;

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

double SteadyClock::nowMs() const {
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start_;
    return kStartMs + elapsed.count();
}

namespace {
// The reading in units of 1/(60 * 1000) ms: a frame is 1,000,000 units and a microsecond 60.
constexpr int64_t kUnitsPerMs = int64_t{VirtualClock::kFramesPerSecond} * 1000;
constexpr int64_t kUnitsPerFrame = 1000 * 1000;
constexpr int64_t kUnitsPerMicro = VirtualClock::kFramesPerSecond;
// About 31 years: keeps the integer arithmetic far from overflow whatever a script asks for.
constexpr double kMaxAdvanceMs = 1e12;
}  // namespace

double VirtualClock::nowMs() const {
    const int64_t units = static_cast<int64_t>(kStartMs) * kUnitsPerMs + frames_ * kUnitsPerFrame +
                          extraMicros_ * kUnitsPerMicro;
    return static_cast<double>(units) / static_cast<double>(kUnitsPerMs);
}

void VirtualClock::advanceMs(double ms) {
    if (!std::isfinite(ms) || ms <= 0.0) return;
    extraMicros_ += std::llround(std::min(ms, kMaxAdvanceMs) * 1000.0);
}

void VirtualClock::advanceFrame() { ++frames_; }

}  // namespace eng
