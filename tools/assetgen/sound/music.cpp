// The two music loops: "bgmusic.wav", a 64-bar piece of eight sections (intro, groove, two tunes,
// a break in the relative major, a driving bridge, the tune again an octave up, an outro that
// leads back to the top), 2 min 8 s, so a session does not hear it turn round every few
// seconds; and a faster, darker, distorted boss theme ("boss_battle.wav"), 40 bars in five
// sections (a half-time opening, the charge, a second theme, a break of pad and bells, the
// charge again an octave up), 64 s, so a long boss fight does not hear it turn round.
//
// Both loop seamlessly: the length is a whole number of bars at a tempo whose beat is a whole
// number of samples, every note and drum hit ends inside the loop with its envelope at zero, and
// nothing rings over the loop point, so the last sample meets the first at silence.
#include <cmath>
#include <string>
#include <vector>

#include "families.h"
#include "sound/synth.h"

namespace assetgen {
namespace {

enum class Voice { Bass, DirtyBass, Arp, Pad, Lead, Bell, Kick, Snare, Hat };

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
            case Voice::Bell: {
                const double ring = attackDecay(t, 0.002, 0.6);
                return release * (ring * osc_.next(hz, Wave::Sine) +
                                  0.35 * attackDecay(t, 0.001, 0.15) * osc2_.next(hz * 2.76, Wave::Sine));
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

// One bar of the boss theme's drums: a kick on every beat when driving, else on the half bars.
void drums(std::vector<Note>& notes, int bar, bool driving) {
    const double b = bar * 4.0;
    for (int beat = 0; beat < 4; ++beat) {
        if (driving || beat % 2 == 0) notes.push_back({b + beat, 0.5, 0, Voice::Kick, 0.9, 0});
        if (beat % 2 == 1) notes.push_back({b + beat, 0.5, 0, Voice::Snare, driving ? 0.55 : 0.4, 0.05});
    }
    if (driving) notes.push_back({b + 2.75, 0.25, 0, Voice::Kick, 0.6, 0});
    const int hats = driving ? 16 : 8;
    for (int h = 0; h < hats; ++h)
        notes.push_back({b + h * 4.0 / hats, 4.0 / hats, 0, Voice::Hat, (h % 2 ? 0.12 : 0.2), 0.4});
}

struct Chord {
    int root;  // midi note of the chord's root, around D3
    bool minor;
};

// One bar of the background piece: what plays depends on the section's layers.
struct Layers {
    bool bass = false, busyBass = false, arp = false, arpUp = false, pad = true, drums = false,
         busyDrums = false;
};

void backgroundBar(std::vector<Note>& notes, int bar, Chord c, const Layers& on) {
    const double b = bar * 4.0;
    const int third = c.minor ? 3 : 4;
    if (on.pad) {
        for (int interval : {0, third, 7})
            notes.push_back({b, 4, c.root + 12 + interval, Voice::Pad, 0.09, -0.3});
    }
    if (on.bass) {
        const int plain[] = {0, 0, 12, 0, 7, 0, 12, 7};
        const int busy[] = {0, 12, 0, 7, 0, 12, 10, 7};
        for (int i = 0; i < 8; ++i)
            notes.push_back(
                {b + i * 0.5, 0.5, c.root - 12 + (on.busyBass ? busy[i] : plain[i]), Voice::Bass, 0.5, -0.1});
    }
    if (on.arp) {
        const int up[] = {0, third, 7, 12, 7 + 12, 12, 7, third};
        const int turn[] = {12, 7, third, 0, third, 7, 12, 7 + 12};
        for (int i = 0; i < 16; ++i) {
            const int step = on.arpUp ? turn[i % 8] : up[i % 8];
            notes.push_back({b + i * 0.25, 0.25, c.root + 12 + step, Voice::Arp, 0.14, 0.35});
        }
    }
    if (on.drums) {
        for (int beat = 0; beat < 4; ++beat) {
            if (on.busyDrums || beat % 2 == 0) notes.push_back({b + beat, 0.5, 0, Voice::Kick, 0.85, 0});
            if (beat % 2 == 1) notes.push_back({b + beat, 0.5, 0, Voice::Snare, 0.42, 0.05});
        }
        const int hats = on.busyDrums ? 16 : 8;
        for (int h = 0; h < hats; ++h)
            notes.push_back({b + h * 4.0 / hats, 4.0 / hats, 0, Voice::Hat, (h % 2 ? 0.1 : 0.18), 0.4});
    }
}

// A tune of (beat offset, length, note) phrases starting at `bar`, on `voice`.
struct TuneNote {
    double beat, length;
    int midi;
};
void tune(std::vector<Note>& notes, int bar, const std::vector<TuneNote>& phrase, int transpose, Voice voice,
          double gain, double pan) {
    for (const TuneNote& n : phrase)
        notes.push_back({bar * 4.0 + n.beat, n.length, n.midi + transpose, voice, gain, pan});
}

Song backgroundSong() {
    // D minor: Dm Bb F C | Dm Bb Gm A; the break and the bridge move to F major and back.
    const Chord verse[] = {{50, true}, {46, false}, {41, false}, {48, false},
                           {50, true}, {46, false}, {43, true},  {45, false}};
    const Chord major[] = {{41, false}, {48, false}, {50, true},  {46, false},
                           {41, false}, {48, false}, {46, false}, {45, false}};
    const Chord bridge[] = {{46, false}, {48, false}, {50, true}, {50, true},
                            {46, false}, {48, false}, {43, true}, {45, false}};
    Song song{120, 64, {}};
    struct Section {
        const Chord* chords;
        Layers layers;
    };
    Layers intro;
    intro.arp = true;
    Layers groove = intro;
    groove.bass = true;
    groove.drums = true;
    Layers groove2 = groove;
    groove2.busyBass = true;
    groove2.arpUp = true;
    Layers breakdown;
    breakdown.bass = true;
    Layers drive = groove2;
    drive.busyDrums = true;
    Layers outro = groove;
    outro.drums = false;
    const Section sections[] = {{verse, intro},     {verse, groove}, {verse, groove}, {verse, groove2},
                                {major, breakdown}, {bridge, drive}, {verse, drive},  {verse, outro}};
    for (int s = 0; s < 8; ++s)
        for (int bar = 0; bar < 8; ++bar)
            backgroundBar(song.notes, s * 8 + bar, sections[s].chords[bar], sections[s].layers);

    // The first tune, over the third section; an octave up with a harmony in the seventh.
    const std::vector<TuneNote> first = {{0, 2, 74},  {2, 2, 77},  {4, 3, 76},  {7, 1, 74},  {8, 2, 72},
                                         {10, 2, 74}, {12, 4, 70}, {16, 2, 74}, {18, 2, 77}, {20, 2, 79},
                                         {22, 2, 77}, {24, 3, 74}, {27, 1, 72}, {28, 4, 73}};
    tune(song.notes, 16, first, 0, Voice::Lead, 0.12, 0.1);
    tune(song.notes, 48, first, 12, Voice::Lead, 0.09, 0.15);
    tune(song.notes, 48, first, 7, Voice::Bell, 0.06, -0.35);
    // The second tune, answering it in the groove's variation.
    const std::vector<TuneNote> second = {{0, 1, 81},  {1, 1, 79},  {2, 2, 77},  {4, 2, 76},  {6, 2, 74},
                                          {8, 3, 77},  {11, 1, 76}, {12, 4, 74}, {16, 1, 81}, {17, 1, 82},
                                          {18, 2, 81}, {20, 2, 79}, {22, 2, 77}, {24, 4, 76}, {28, 4, 73}};
    tune(song.notes, 24, second, 0, Voice::Lead, 0.1, -0.1);
    // Bells over the break, a slow line in F major.
    const std::vector<TuneNote> bells = {{0, 4, 81},  {4, 4, 79},  {8, 2, 77},  {10, 2, 74}, {12, 4, 77},
                                         {16, 4, 84}, {20, 4, 81}, {24, 2, 82}, {26, 2, 81}, {28, 4, 76}};
    tune(song.notes, 32, bells, 0, Voice::Bell, 0.16, 0.2);
    // The bridge's lead climbs; the outro's bell recalls the opening.
    const std::vector<TuneNote> climb = {{0, 2, 70},  {2, 2, 72},  {4, 4, 74},  {8, 2, 72},
                                         {10, 2, 74}, {12, 4, 77}, {16, 2, 70}, {18, 2, 72},
                                         {20, 4, 74}, {24, 2, 79}, {26, 2, 77}, {28, 4, 76}};
    tune(song.notes, 40, climb, 0, Voice::Lead, 0.12, 0.1);
    const std::vector<TuneNote> recall = {{0, 4, 74}, {8, 4, 77}, {16, 4, 76}, {24, 4, 73}};
    tune(song.notes, 56, recall, 0, Voice::Bell, 0.14, 0.25);
    return song;
}

// One bar of the boss theme: what plays depends on the section's layers.
struct BossLayers {
    bool bass = true, arp = false, pad = false, drums = true, driving = true;
};

void bossBar(std::vector<Note>& notes, int bar, Chord c, const BossLayers& on) {
    const double b = bar * 4.0;
    const int third = c.minor ? 3 : 4;
    if (on.bass) {
        const int pattern[] = {0, 0, 12, 0, 0, 12, 0, 7};
        // Without the drive the bass pulses in eighths, leaving room for the pad.
        const int steps = on.driving ? 16 : 8;
        for (int i = 0; i < steps; ++i)
            notes.push_back(
                {b + i * 4.0 / steps, 4.0 / steps, c.root - 12 + pattern[i % 8], Voice::DirtyBass, 0.45, 0});
    }
    if (on.arp) {
        const int arp[] = {12, 12 + third, 12 + 7, 24, 12 + 7, 12 + third};
        for (int i = 0; i < 16; ++i)
            notes.push_back({b + i * 0.25, 0.25, c.root + 12 + arp[i % 6], Voice::Arp, 0.13, -0.35});
    }
    if (on.pad) {
        for (int interval : {0, third, 7})
            notes.push_back({b, 4, c.root + 12 + interval, Voice::Pad, 0.1, 0.3});
    }
    if (on.drums) drums(notes, bar, on.driving);
}

Song bossSong() {
    // E minor with a Phrygian F: Em Em C D | Em F C B; the second theme climbs through
    // Am C D B, the break hangs on C and D before the last charge.
    const Chord main[] = {{40, true}, {40, true},  {36, false}, {38, false},
                          {40, true}, {41, false}, {36, false}, {35, false}};
    const Chord second[] = {{45, true}, {45, true},  {36, false}, {38, false},
                            {45, true}, {43, false}, {38, false}, {35, false}};
    const Chord hang[] = {{36, false}, {36, false}, {38, false}, {38, false},
                          {40, true},  {41, false}, {38, false}, {35, false}};
    Song song{150, 40, {}};
    BossLayers intro;  // the bass and a half-time beat
    intro.driving = false;
    BossLayers charge;  // everything
    charge.arp = true;
    BossLayers pulse = charge;  // the arp over a pad, the drums still driving
    pulse.pad = true;
    BossLayers calm;  // a held pad and bells, a half-time beat under them
    calm.bass = false;
    calm.pad = true;
    calm.driving = false;
    struct Section {
        const Chord* chords;
        BossLayers layers;
    };
    const Section sections[] = {{main, intro}, {main, charge}, {second, pulse}, {hang, calm}, {main, charge}};
    for (int s = 0; s < 5; ++s)
        for (int bar = 0; bar < 8; ++bar)
            bossBar(song.notes, s * 8 + bar, sections[s].chords[bar], sections[s].layers);

    // An ominous lead of long notes over the first charge; an octave up, with a bell a fifth
    // below, over the last.
    const std::vector<TuneNote> ominous = {{0, 4, 64},  {4, 4, 67},  {8, 4, 66},  {12, 4, 64},
                                           {16, 4, 65}, {20, 4, 64}, {24, 4, 62}, {28, 4, 63}};
    tune(song.notes, 8, ominous, 0, Voice::Lead, 0.14, 0.25);
    tune(song.notes, 32, ominous, 12, Voice::Lead, 0.1, 0.25);
    tune(song.notes, 32, ominous, 5, Voice::Bell, 0.07, -0.3);
    // The second theme's riff: short, stabbing, rising.
    const std::vector<TuneNote> riff = {{0, 1, 69},  {1, 1, 72},  {2, 2, 76},  {4, 1, 74},  {5, 1, 72},
                                        {6, 2, 71},  {8, 1, 72},  {9, 1, 76},  {10, 2, 79}, {12, 2, 78},
                                        {14, 2, 74}, {16, 1, 69}, {17, 1, 72}, {18, 2, 76}, {20, 2, 79},
                                        {22, 2, 81}, {24, 2, 78}, {26, 2, 74}, {28, 4, 75}};
    tune(song.notes, 16, riff, 0, Voice::Lead, 0.12, -0.15);
    // Bells over the break, counting down to the last charge.
    const std::vector<TuneNote> bells = {{0, 4, 79},  {4, 4, 76},  {8, 4, 78},  {12, 4, 74},
                                         {16, 2, 76}, {18, 2, 79}, {20, 2, 77}, {22, 2, 76},
                                         {24, 2, 74}, {26, 2, 78}, {28, 4, 75}};
    tune(song.notes, 24, bells, 0, Voice::Bell, 0.16, 0.2);
    return song;
}

}  // namespace

void makeMusic(Pack& pack) {
    pack.sink.writeFile("bgmusic.wav", encodeWav(render(backgroundSong()), 2));
    pack.sink.writeFile("boss_battle.wav", encodeWav(render(bossSong()), 2));
}

}  // namespace assetgen
