/*
 * Keeps recent frame times in a ring buffer and draws them as a panel of coloured bars with a line
 * of text. frameTime() feeds the ring and now and then rebuilds the text; draw() changes nothing
 * and shows whatever was last stored.
 */
#include "engine/backends/sdl/drawing/frame_overlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/backends/sdl/drawing/sdl_renderer.h"

namespace eng::sdl {

void FrameTimes::add(double ms) {
    samples_[next_] = ms;
    next_ = (next_ + 1) % kSamples;
    // Stops at kSamples, so until the ring has filled, the average and maximum cover just the
    // samples really taken.
    count_ = std::min(count_ + 1, kSamples);
}

double FrameTimes::averageMs() const {
    if (count_ == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count_; ++i) sum += sample(i);
    return sum / static_cast<double>(count_);
}

double FrameTimes::maxMs() const {
    double most = 0;
    for (size_t i = 0; i < count_; ++i) most = std::max(most, sample(i));
    return most;
}

void FrameOverlay::frameTime(double ms) {
    times_.add(ms);
    // Rebuilds the text when the count reaches 1, 31, 61 and so on; the bars still follow every
    // frame.
    if (++frames_ % 30 != 1) return;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms avg %.1f max", times_.averageMs(), times_.maxMs());
    text_ = line;
}

void FrameOverlay::draw(SdlRenderer& renderer) const {
    constexpr float kMargin = 4, kBarWidth = 2, kGraphHeight = 20, kTextHeight = 16;
    constexpr float kMsPerBarHeight = 33.4f / kGraphHeight;  // two frames fill the graph
    const float width = kBarWidth * FrameTimes::kSamples + 2 * kMargin;
    const float height = kGraphHeight + kTextHeight + 3 * kMargin;
    const float left = kMargin, bottom = renderer.viewSize().height - kMargin - height;
    Transform panel;
    panel.tx = left;
    panel.ty = bottom;
    renderer.drawRect(panel, {width, height}, colors::black, 0.6f);
    for (size_t i = 0; i < times_.count(); ++i) {
        const double ms = times_.sample(i);
        // One unit of height is 1.67 ms: 16.7 ms gives 10, 50 ms is cut to 20, and a near-zero
        // time still shows as 1.
        const float bar = std::clamp(static_cast<float>(ms) / kMsPerBarHeight, 1.0f, kGraphHeight);
        Transform at = panel;
        at.tx += kMargin + kBarWidth * static_cast<float>(i);
        at.ty += kMargin;
        // The limits sit a little above one and two frames of 16.7 ms, so slight jitter does not
        // change the colour.
        const Color3B color = ms <= 17.5 ? colors::green : ms <= 34 ? colors::yellow : colors::red;
        renderer.drawRect(at, {kBarWidth, bar}, color, 1.0f);
    }
    renderer.drawText(
        {kFont, kFontSize, text_, {kMargin, kGraphHeight + 2 * kMargin}, panel, colors::white, 1.0f});
}

}  // namespace eng::sdl
