#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "pack/wav_writer.h"
#include "rng.h"

namespace assetgen {

using Signal = std::vector<float>;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

enum class Wave { Sine, Square, Saw, Triangle };

// A phase-accumulating oscillator, so frequency sweeps stay continuous.
class Oscillator {
public:
    double next(double hz, Wave wave, double pulseWidth = 0.5);
    void reset() { phase_ = 0; }

private:
    double phase_ = 0;  // in cycles, [0, 1)
};

// One-pole filters with the cutoff given per sample, for sweeps.
class OnePole {
public:
    double lowPass(double x, double cutoffHz);
    double highPass(double x, double cutoffHz);

private:
    double state_ = 0;
};

// Chamberlin state-variable filter: low, band and high pass from one state.
class StateVariable {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoffHz, double resonance);

private:
    double low_ = 0, band_ = 0;
};

// Attack (linear) then exponential decay with time constant `tau`, t in seconds.
inline double attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Attack, decay to a sustain level, hold, then release so that it ends at 0 at `length`.
inline double adsr(double t, double attack, double decay, double sustain, double release, double length) {
    if (t < 0 || t >= length) return 0;
    double level = 1;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    const double untilEnd = length - t;
    return untilEnd < release ? level * untilEnd / release : level;
}
// Exponential glide from f0 to f1 over `duration` seconds.
inline double glide(double t, double duration, double f0, double f1) {
    const double u = std::clamp(t / duration, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, u);
}

void normalize(Signal& s, double peak);
// Short linear ramps at both ends so that a sound starts and stops at silence.
void fadeEdges(Signal& s, int fadeInSamples, int fadeOutSamples);
void mixInto(Signal& target, const Signal& source, int offset, double gain);

}  // namespace assetgen
