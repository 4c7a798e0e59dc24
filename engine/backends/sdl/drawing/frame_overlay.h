#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace eng::sdl {

class SdlRenderer;

// The durations of the last kSamples frames, for the F3 overlay.
class FrameTimes {
public:
    static constexpr size_t kSamples = 60;

    void add(double ms);
    size_t count() const { return count_; }
    double averageMs() const;
    double maxMs() const;
    // Oldest first.
    double sample(size_t i) const { return samples_[(next_ + kSamples - count_ + i) % kSamples]; }

private:
    std::array<double, kSamples> samples_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

// A small panel in the top-left corner: one bar per recent frame and the average and maximum in
// milliseconds. The figures are refreshed twice a second so the text cache is not churned.
class FrameOverlay {
public:
    static constexpr const char* kFont = "ka1.ttf";
    static constexpr float kFontSize = 12;

    void frameTime(double ms);
    void draw(SdlRenderer& renderer) const;
    const std::string& text() const { return text_; }

private:
    FrameTimes times_;
    std::string text_ = "-- ms";
    unsigned frames_ = 0;
};

}  // namespace eng::sdl
