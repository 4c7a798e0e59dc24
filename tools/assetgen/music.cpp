// The two music loops: a chiptune arpeggio over a bass line with light drums ("bgmusic.wav") and
// a faster, darker, distorted boss theme ("boss_battle.wav").
//
// Both loop seamlessly: the length is a whole number of bars at a tempo whose beat is a whole
// number of samples, every note and drum hit ends inside the loop with its envelope at zero, and
// nothing rings over the loop point, so the last sample meets the first at silence.
#include <cmath>
#include <string>
#include <vector>

#include "families.h"
#include "synth.h"

namespace assetgen {
namespace {

enum class Voice { Bass, DirtyBass, Arp, Pad, Lead, Kick, Snare, Hat };

struct Note {
    double beat;    // start, in beats from the loop start
    double length;  // in beats
    int midi;       // pitch (ignored by the drums)
    Voice voice;
    double gain;
    double pan;  // -1 left .. 1 right
};

struct Song {
    int bpm;
    int bars;
    std::vector<Note> notes;
};

// One voice of one note, t in seconds from the note's start, `length` its duration in seconds.
class NoteRenderer {
public:
    explicit NoteRenderer(std::uint64_t seed) : rng_(seed) {}

    double sample(const Note& n, double hz, double t, double length) {
        // Every envelope reaches zero at the note's end: no clicks and no tail past the loop.
        const double release = std::clamp((length - t) / 0.01, 0.0, 1.0);
        switch (n.voice) {
            case Voice::Bass:
                return release * attackDecay(t, 0.004, 0.18) *
                       lp_.lowPass(osc_.next(hz, Wave::Square, 0.5), 900);
            case Voice::DirtyBass: {
                const double saw = osc_.next(hz, Wave::Saw) + osc2_.next(hz * 1.01, Wave::Saw);
                return release * attackDecay(t, 0.003, 0.12) * std::tanh(2.5 * lp_.lowPass(saw, 1400));
            }
            case Voice::Arp:
                return release * attackDecay(t, 0.002, 0.07) * osc_.next(hz, Wave::Square, 0.25);
            case Voice::Pad: {
                const double swell = std::min(t / 0.3, 1.0);
                return release * swell * 0.5 *
                       (osc_.next(hz, Wave::Triangle) + osc2_.next(hz * 1.004, Wave::Triangle));
            }
            case Voice::Lead: {
                const double vib = 1 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(t / 0.2, 1.0);
                const double saw = osc_.next(hz * vib, Wave::Saw);
                return release * attackDecay(t, 0.01, 0.5) * lp_.lowPass(saw, 2500);
            }
            case Voice::Kick:
                return release * attackDecay(t, 0.001, 0.09) * osc_.next(glide(t, 0.12, 150, 45), Wave::Sine);
            case Voice::Snare:
                return release * attackDecay(t, 0.001, 0.07) *
                       (0.8 * hp_.highPass(rng_.signedUnit(), 1500) + 0.4 * osc_.next(185, Wave::Triangle));
            case Voice::Hat:
                return release * attackDecay(t, 0.0005, 0.018) * hp_.highPass(rng_.signedUnit(), 7000);
        }
        return 0;
    }

private:
    Rng rng_;
    Oscillator osc_, osc2_;
    OnePole lp_, hp_;
};

// Renders to interleaved stereo, exactly bars x 4 beats long.
Signal render(const Song& song) {
    const int samplesPerBeat = kSampleRate * 60 / song.bpm;
    const std::size_t frames =
        static_cast<std::size_t>(song.bars) * 4 * static_cast<std::size_t>(samplesPerBeat);
    Signal out(frames * 2, 0.0f);
    std::uint64_t seed = 1;
    for (const Note& n : song.notes) {
        NoteRenderer voice(seed++);
        const auto start = static_cast<std::size_t>(std::lround(n.beat * samplesPerBeat));
        const auto count = static_cast<std::size_t>(std::lround(n.length * samplesPerBeat));
        const double seconds = static_cast<double>(count) / kSampleRate;
        const double hz = midiToHz(n.midi);
        const double left = n.gain * std::sqrt(0.5 * (1 - n.pan)),
                     right = n.gain * std::sqrt(0.5 * (1 + n.pan));
        for (std::size_t i = 0; i < count && start + i < frames; ++i) {
            const double v = voice.sample(n, hz, static_cast<double>(i) / kSampleRate, seconds);
            out[2 * (start + i)] += static_cast<float>(v * left);
            out[2 * (start + i) + 1] += static_cast<float>(v * right);
        }
    }
    // Gentle saturation as a master limiter (odd, so silence stays silence), then level.
    for (float& s : out) s = static_cast<float>(std::tanh(1.2 * s));
    normalize(out, 0.8);
    return out;
}

void drums(std::vector<Note>& notes, int bars, bool driving) {
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * 4.0;
        for (int beat = 0; beat < 4; ++beat) {
            if (driving || beat % 2 == 0) notes.push_back({b + beat, 0.5, 0, Voice::Kick, 0.9, 0});
            if (beat % 2 == 1) notes.push_back({b + beat, 0.5, 0, Voice::Snare, driving ? 0.55 : 0.4, 0.05});
        }
        if (driving) notes.push_back({b + 2.75, 0.25, 0, Voice::Kick, 0.6, 0});
        const int hats = driving ? 16 : 8;
        for (int h = 0; h < hats; ++h) {
            notes.push_back({b + h * 4.0 / hats, 4.0 / hats, 0, Voice::Hat, (h % 2 ? 0.12 : 0.2), 0.4});
        }
    }
}

Song backgroundSong() {
    // D minor, spacey: Dm Bb F C | Dm Bb Gm A.
    struct Chord {
        int root;
        bool minor;
    };
    const Chord chords[] = {{50, true}, {46, false}, {41, false}, {48, false},
                            {50, true}, {46, false}, {43, true},  {45, false}};
    Song song{120, 8, {}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord c = chords[bar];
        const double b = bar * 4.0;
        const int third = c.minor ? 3 : 4;
        const int bass[] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int i = 0; i < 8; ++i)
            song.notes.push_back({b + i * 0.5, 0.5, c.root - 12 + bass[i], Voice::Bass, 0.5, -0.1});
        const int arp[] = {0, third, 7, 12, 7 + 12, 12, 7, third};
        for (int i = 0; i < 16; ++i) {
            song.notes.push_back({b + i * 0.25, 0.25, c.root + 12 + arp[i % 8], Voice::Arp, 0.16, 0.35});
        }
        for (int interval : {0, third, 7})
            song.notes.push_back({b, 4, c.root + 12 + interval, Voice::Pad, 0.1, -0.3});
    }
    // A simple tune over the second half.
    const int tune[] = {74, 77, 76, 72, 74, 70, 69, 72};
    for (int i = 0; i < 8; ++i) song.notes.push_back({16 + i * 2.0, 2, tune[i], Voice::Lead, 0.12, 0.1});
    drums(song.notes, 8, false);
    return song;
}

Song bossSong() {
    // E minor with a Phrygian F: Em Em C D | Em F C B.
    const int roots[] = {40, 40, 36, 38, 40, 41, 36, 35};
    const bool minor[] = {true, true, false, false, true, false, false, false};
    Song song{150, 8, {}};
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        const int root = roots[bar];
        const int third = minor[bar] ? 3 : 4;
        const int bass[] = {0, 0, 12, 0, 0, 12, 0, 7};
        for (int i = 0; i < 16; ++i) {
            song.notes.push_back({b + i * 0.25, 0.25, root - 12 + bass[i % 8], Voice::DirtyBass, 0.45, 0});
        }
        const int arp[] = {12, 12 + third, 12 + 7, 24, 12 + 7, 12 + third};
        for (int i = 0; i < 16; ++i) {
            song.notes.push_back({b + i * 0.25, 0.25, root + 12 + arp[i % 6], Voice::Arp, 0.13, -0.35});
        }
    }
    // An ominous lead of long notes.
    const int lead[] = {64, 67, 66, 64, 65, 64, 62, 63};
    for (int i = 0; i < 8; ++i) song.notes.push_back({i * 4.0, 4, lead[i], Voice::Lead, 0.14, 0.25});
    drums(song.notes, 8, true);
    return song;
}

}  // namespace

void makeMusic(Pack& pack) {
    pack.sink.writeFile("bgmusic.wav", encodeWav(render(backgroundSong()), 2));
    pack.sink.writeFile("boss_battle.wav", encodeWav(render(bossSong()), 2));
}

}  // namespace assetgen
