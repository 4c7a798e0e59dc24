/*
 * Generates oscillator and filter samples one at a time, and edits finished sample buffers in
 * place. The oscillator and both filters carry state from call to call, so successive calls are
 * successive samples of one stream and their order matters. The buffer functions keep the length
 * of the Signal they change.
 */
#include "sound/synth.h"

#include <algorithm>

namespace assetgen {

double Oscillator::next(double hz, Wave wave, double pulseWidth) {
    const double p = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square:
            return p < pulseWidth ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
        case Wave::Triangle:
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return 0;
}

double OnePole::lowPass(double x, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0) / kSampleRate);
    state_ += a * (x - state_);
    return state_;
}

double OnePole::highPass(double x, double cutoffHz) { return x - lowPass(x, cutoffHz); }

StateVariable::Out StateVariable::process(double x, double cutoffHz, double resonance) {
    // The cutoff cap limits f to 2 * sin(pi / 6) = 1, because larger steps would make this
    // feedback loop unstable.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(cutoffHz, kSampleRate / 6.0) / kSampleRate);
    // Damping falls as resonance rises: 0.7 gives 0.3. The 0.05 floor keeps the ringing dying
    // away.
    const double q = std::clamp(1.0 - resonance, 0.05, 1.0);
    low_ += f * band_;
    const double high = x - low_ - q * band_;
    band_ += f * high;
    return {low_, band_, high};
}

void normalize(Signal& s, double peak) {
    float largest = 0;
    for (float v : s) largest = std::max(largest, std::fabs(v));
    // An empty or silent buffer leaves here, before the division by its peak.
    if (largest <= 0) return;
    const auto gain = static_cast<float>(peak / largest);
    for (float& v : s) v *= gain;
}

void fadeEdges(Signal& s, int fadeInSamples, int fadeOutSamples) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < std::min(fadeInSamples, n); ++i) {
        s[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeInSamples);
    }
    for (int i = 0; i < std::min(fadeOutSamples, n); ++i) {
        s[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fadeOutSamples);
    }
}

void mixInto(Signal& target, const Signal& source, int offset, double gain) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(offset) + i;
        // Whatever reaches past the target's end is dropped.
        if (at >= target.size()) break;
        target[at] += static_cast<float>(source[i] * gain);
    }
}

}  // namespace assetgen
