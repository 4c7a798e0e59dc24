#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

// A monotonic source of milliseconds. Every game timer reads one of these, never the wall clock.
class Clock {
public:
    virtual ~Clock();
    virtual double nowMs() const = 0;
};

// Real time for the windowed game. Starts at kStartMs so that a reading is never 0 or tiny (timers use
// 0 as "not yet due").
class SteadyClock : public Clock {
public:
    static constexpr double kStartMs = 1000.0;

    SteadyClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Simulated time for headless runs. The reading is computed in one division from integer counters, so
// frame n reads exactly the double nearest to 1000 + n * 1000 / 60 however long the run: adding 1000/60
// frame by frame would drift.
class VirtualClock : public Clock {
public:
    static constexpr double kStartMs = 1000.0;
    static constexpr int kFramesPerSecond = 60;

    double nowMs() const override;

    // Time spent outside frames (e.g. in the background). Kept to the nearest microsecond; negative or
    // non-finite amounts are ignored, the clock never goes back.
    void advanceMs(double ms);
    void advanceFrame();

    int64_t frameCount() const { return frames_; }

private:
    int64_t frames_ = 0;
    int64_t extraMicros_ = 0;
};

}  // namespace eng
