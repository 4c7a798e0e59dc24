// Sound effects, synthesized: each sounds like its name (zaps, shots, explosions, coins, clicks).
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "sound/synth.h"

namespace assetgen {
namespace {

// Runs a per-sample generator for the given length; t in seconds.
Signal render(double seconds, const std::function<double(double t)>& sample) {
    Signal s(static_cast<std::size_t>(samplesFor(seconds)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
    return s;
}

double noise(Rng& rng) { return rng.signedUnit(); }

// A short burst of high-passed noise: the strike at the front of a hit, a shot or a click.
double strike(Rng& rng, OnePole& filter, double t, double tau, double cutoffHz) {
    if (t > 8 * tau) return 0;
    return attackDecay(t, 0.0005, tau) * filter.highPass(noise(rng), cutoffHz);
}

// A monster hit: a sharp strike, a wet squelch of resonant band-passed noise sweeping down, and
// a falling body tone, bent by a frequency modulator, under a low-pass.
Signal alienHit() {
    Rng rng("alienhit");
    OnePole click, bodyFilter;
    Oscillator body, mod;
    StateVariable squelch;
    return render(0.2, [&](double t) {
        const double hit = strike(rng, click, t, 0.003, 2500);
        const double wet = squelch.process(noise(rng), glide(t, 0.18, 2400, 350), 0.8).band;
        const double f = glide(t, 0.12, 380, 120);
        const double bent = body.next(f * (1 + 0.35 * mod.next(f * 1.5, Wave::Sine)), Wave::Triangle);
        const double tone = bodyFilter.lowPass(bent, 1800) * attackDecay(t, 0.003, 0.06);
        return 0.5 * hit + 1.1 * wet * attackDecay(t, 0.002, 0.05) + 0.7 * tone;
    });
}

// A big monster's roar: two detuned saws with a slow vibrato and a growling rasp, shaped by two
// vowel-like band-pass formants over a low-pass body, swelling in and dying away.
Signal monsterBig() {
    Rng rng("monsterbig");
    Oscillator a, b, growl, sub;
    OnePole lp;
    StateVariable formantLow, formantHigh;
    return render(0.9, [&](double t) {
        const double env = adsr(t, 0.08, 0.3, 0.6, 0.35, 0.9);
        const double vib = 4 * std::sin(kTwoPi * 6 * t);
        const double roar = a.next(55 + vib, Wave::Saw) + 0.7 * b.next(82 + vib * 1.5, Wave::Saw);
        const double rasp = noise(rng) * (0.5 + 0.5 * growl.next(30, Wave::Sine));
        const double source = roar + 0.6 * rasp;
        const double vowel =
            0.8 * formantLow.process(source, 520 + 80 * std::sin(kTwoPi * 1.5 * t), 0.75).band +
            0.45 * formantHigh.process(source, 950, 0.8).band;
        const double body = lp.lowPass(source, 600 + 300 * std::sin(kTwoPi * 2 * t));
        // Saturated a little: a roar is dense, its formants' resonant peaks rounded off.
        return std::tanh(env * (0.7 * body + vowel + 0.35 * sub.next(41, Wave::Sine)));
    });
}

// A medium monster's bark: a saw with a throaty vibrato under a closing resonant low-pass, a
// formant and a breath of band-passed noise.
Signal monsterMedium() {
    Rng rng("monstermedium");
    Oscillator osc, mod;
    StateVariable throat, breath, formant;
    return render(0.5, [&](double t) {
        const double env = attackDecay(t, 0.02, 0.18);
        const double f = glide(t, 0.5, 150, 95) + 30 * mod.next(40, Wave::Sine);
        const double saw = osc.next(f, Wave::Saw);
        const double voiced = throat.process(saw, glide(t, 0.4, 1400, 500), 0.5).low;
        const double vowel = formant.process(saw, 700, 0.8).band;
        return std::tanh(1.5 * env *
                         (0.8 * voiced + 0.5 * vowel + 0.6 * breath.process(noise(rng), 900, 0.5).band));
    });
}

// A swarm on the move: a low, wet chitter of band-passed noise bursts over a buzzing body,
// with no pure tones to chirp like a bird.
Signal monsterSmallMany() {
    Rng rng("monstersmallmany");
    StateVariable chitter;
    Oscillator buzz, wobble;
    OnePole body;
    double bursts[7];
    for (int i = 0; i < 7; ++i) bursts[i] = i * 0.05 + rng.range(0, 0.02);
    return render(0.42, [&](double t) {
        double env = 0;
        for (const double b : bursts) env += attackDecay(t - b, 0.004, 0.02);
        const double centre = 700 + 250 * std::sin(kTwoPi * 9 * t);
        const double wet = chitter.process(noise(rng), centre, 0.8).band;
        const double hum = body.lowPass(buzz.next(95 + 12 * wobble.next(14, Wave::Sine), Wave::Saw), 500);
        const double fade = std::min(t / 0.02, 1.0) * std::min((0.42 - t) / 0.08, 1.0);
        return fade * (1.6 * env * wet + 0.35 * hum);
    });
}

// The pod's laser shot: a falling zap of frequency-modulated sine over a detuned saw pair under
// a closing resonant low-pass, struck at the front.
Signal weaponLaser() {
    Rng rng("weaponlaser");
    Oscillator zap, mod, a, b;
    StateVariable filter;
    OnePole click;
    return render(0.25, [&](double t) {
        const double env = attackDecay(t, 0.002, 0.07);
        const double f = glide(t, 0.22, 1800, 220);
        const double index = 2.0 * attackDecay(t, 0.0, 0.05);
        const double fm = zap.next(f * (1 + index * 0.3 * mod.next(f * 0.5, Wave::Sine)), Wave::Sine);
        const double saws = a.next(f * 0.5, Wave::Saw) + b.next(f * 0.503, Wave::Saw);
        const double buzz = filter.process(saws, glide(t, 0.2, 6000, 800), 0.6).low;
        return env * (0.7 * fm + 0.45 * buzz) + 0.35 * strike(rng, click, t, 0.002, 3000);
    });
}

// A rocket leaving: an ignition crack, a rising band-passed whoosh and a low rumble of filtered
// noise and a wobbling sine, held a moment and fading.
Signal rocketLaunch() {
    Rng rng("rocket");
    StateVariable whooshFilter;
    OnePole ignitionFilter, rumbleFilter;
    Oscillator rumble;
    return render(0.6, [&](double t) {
        const double ignition = ignitionFilter.lowPass(noise(rng), 3500) * attackDecay(t, 0.001, 0.03);
        const double env = adsr(t, 0.05, 0.15, 0.6, 0.3, 0.6);
        const double whoosh = whooshFilter.process(noise(rng), glide(t, 0.6, 400, 2500), 0.6).band;
        const double low = rumbleFilter.lowPass(noise(rng), 220) * 2.5 +
                           0.4 * rumble.next(55 + 6 * std::sin(kTwoPi * 9 * t), Wave::Sine);
        return 1.2 * ignition + env * (1.3 * whoosh + 0.7 * low);
    });
}

// One machine-gun round: a bright crack closing fast, a low thump and the short metallic ring of
// the action (a resonant band-pass struck by a click).
Signal machineGun() {
    Rng rng("weaponmachingun");
    OnePole lp, click;
    StateVariable ring;
    Oscillator thump;
    return render(0.12, [&](double t) {
        const double crack = lp.lowPass(noise(rng), glide(t, 0.12, 5000, 1500)) * attackDecay(t, 0.001, 0.02);
        const double body = thump.next(glide(t, 0.06, 140, 50), Wave::Sine) * attackDecay(t, 0.001, 0.03);
        const double metal = ring.process(strike(rng, click, t, 0.001, 2000), 2800, 0.92).band;
        return 1.2 * crack + 0.8 * body + 0.6 * metal * attackDecay(t, 0.0, 0.015);
    });
}

// A blast: a bright crack, a roar of noise whose low-pass closes, a sub-bass boom falling in
// pitch and a crackle of band-passed debris, gently saturated so that it is dense, not flat.
Signal explosion(const char* seed, double seconds, double tau, double depth) {
    Rng rng(seed);
    OnePole lp, lp2, crackFilter;
    StateVariable debris;
    Oscillator sub;
    return render(seconds, [&](double t) {
        const double env = attackDecay(t, 0.005, tau);
        const double crack = strike(rng, crackFilter, t, 0.012, 1500);
        const double roar = lp2.lowPass(lp.lowPass(noise(rng), glide(t, seconds, 3000, 150)), 2500);
        const double spark = rng.uniform() < 0.004 * env ? noise(rng) * 4 : 0;
        const double crackle = debris.process(spark, 3000, 0.7).band;
        const double boom = sub.next(glide(t, seconds * 0.5, 70 * depth, 28 * depth), Wave::Sine) *
                            attackDecay(t, 0.005, tau * 0.6);
        return std::tanh(1.4 * (0.8 * crack + env * (2.2 * roar + crackle) + boom));
    });
}

// A laser beam's touch: a sizzle of resonant band-passed noise sliding down and a short
// frequency-modulated ping.
Signal laserHit() {
    Rng rng("laserhit");
    StateVariable sizzle;
    Oscillator tone, mod;
    return render(0.12, [&](double t) {
        const double env = attackDecay(t, 0.001, 0.03);
        const double hiss = sizzle.process(noise(rng), glide(t, 0.1, 6000, 2500), 0.6).band;
        const double ping =
            tone.next(1400 * (1 + 0.5 * attackDecay(t, 0, 0.01) * mod.next(2100, Wave::Sine)), Wave::Sine);
        return env * (1.1 * hiss + 0.45 * ping);
    });
}

// The run is over: a falling minor phrase on a warm filtered pad, a low thud under the first
// note and a slow fade on the last, which sinks a little in pitch.
Signal gameOver() {
    std::array<Oscillator, 6> voices;
    Oscillator thud;
    OnePole lpA, lpB;
    const double notes[] = {67, 63, 60, 55};  // G4 Eb4 C4 G3
    const double starts[] = {0, 0.28, 0.56, 0.84};
    return render(2.2, [&](double t) {
        double v = 0;
        for (int n = 0; n < 4; ++n) {
            const double local = t - starts[n];
            if (local < 0) continue;
            const double length = n == 3 ? 1.3 : 0.34;
            const double end = std::clamp((length - local) / (n == 3 ? 0.8 : 0.06), 0.0, 1.0);
            const double sink = n == 3 ? glide(local, 1.3, 1.0, 0.94) : 1.0;
            const double hz = midiToHz(notes[n]) * sink;
            const double body = voices[static_cast<std::size_t>(n)].next(hz, Wave::Saw) +
                                0.6 * voices[4].next(hz * 0.5, Wave::Triangle);
            v += std::min(local / 0.02, 1.0) * end * body;
        }
        const double filtered = lpB.lowPass(lpA.lowPass(v, 1400 - 300 * std::min(t, 2.0)), 1800);
        const double boom = attackDecay(t, 0.002, 0.25) * thud.next(glide(t, 0.4, 110, 40), Wave::Sine);
        return 0.5 * filtered + 0.9 * boom;
    });
}

// The pod's engine: low-passed noise whose cutoff swells and settles, a soft hiss above and a
// filtered saw rumble below.
Signal thrust() {
    Rng rng("thrust");
    OnePole lp, rumbleFilter;
    StateVariable hiss;
    Oscillator rumble;
    return render(0.5, [&](double t) {
        const double env = adsr(t, 0.05, 0.15, 0.75, 0.2, 0.5);
        const double swell = 300 + 900 * std::sin(std::numbers::pi * std::min(t / 0.35, 1.0));
        const double roar = lp.lowPass(noise(rng), swell);
        const double air = hiss.process(noise(rng), 2200, 0.4).band;
        const double low = rumbleFilter.lowPass(rumble.next(70, Wave::Saw), 250);
        return env * (1.8 * roar + 0.25 * air + 0.6 * low);
    });
}

// Gibs: two wet splats of low-passed and band-passed noise and a wobbling drop.
Signal meat() {
    Rng rng("meat");
    OnePole lp;
    StateVariable wet;
    Oscillator bloop;
    return render(0.3, [&](double t) {
        const double splats = attackDecay(t, 0.002, 0.05) + 0.5 * attackDecay(t - 0.06, 0.002, 0.04);
        const double n = noise(rng);
        const double splat = (lp.lowPass(n, 1200) + 0.6 * wet.process(n, 500, 0.7).band) * splats;
        const double wobble = 1 + 0.15 * std::sin(kTwoPi * 25 * t);
        const double drop =
            bloop.next(glide(t, 0.2, 300, 80) * wobble, Wave::Sine) * attackDecay(t, 0.01, 0.08);
        return 1.6 * splat + 0.7 * drop;
    });
}

// A struck bell: two quick notes, each a fundamental with inharmonic partials that die away
// faster the higher they are, over a soft noise "ting" at the strike.
Signal coin() {
    Rng rng("coin");
    std::array<Oscillator, 8> partials;
    OnePole air;
    const double ratios[] = {1.0, 2.0, 2.76, 5.40};
    const double gains[] = {0.55, 0.3, 0.22, 0.1};
    return render(0.5, [&](double t) {
        double v = 0;
        for (int note = 0; note < 2; ++note) {
            const double start = note * 0.065;
            const double local = t - start;
            if (local < 0) continue;
            const double hz = midiToHz(note == 0 ? 83 : 88);  // B5, then E6
            for (int k = 0; k < 4; ++k) {
                const double tau = (note == 0 ? 0.09 : 0.22) / (1 + 1.5 * k);
                v += gains[k] * attackDecay(local, 0.001, tau) *
                     partials[static_cast<std::size_t>(note * 4 + k)].next(hz * ratios[k], Wave::Sine);
            }
            if (local < 0.01) v += 0.25 * (1 - local / 0.01) * air.highPass(noise(rng), 6000);
        }
        return 0.8 * v;
    });
}

// A menu click: a short wooden "tock" (a sine that settles in pitch, with an inharmonic partial
// that dies faster) over a band-passed click.
Signal button() {
    Rng rng("button");
    Oscillator tone, partial;
    StateVariable clickFilter;
    return render(0.06, [&](double t) {
        const double hz = 1100 * (1 + 0.4 * std::exp(-t / 0.002));
        const double tock = tone.next(hz, Wave::Sine) * attackDecay(t, 0.0008, 0.012) +
                            0.35 * partial.next(hz * 2.76, Wave::Sine) * attackDecay(t, 0.0008, 0.005);
        const double click = clickFilter.process(t < 0.003 ? noise(rng) : 0, 3500, 0.6).band;
        return 0.7 * tock + 0.6 * click;
    });
}

// Refused: two low, dull "bonks", the second a semitone lower, each a detuned saw pair and a sub
// octave under a low-pass that closes as the note decays.
Signal error() {
    std::array<Oscillator, 6> voices;
    std::array<StateVariable, 2> filters;
    const double notes[] = {45, 44};  // A2, then Ab2
    const double starts[] = {0, 0.18};
    return render(0.35, [&](double t) {
        double v = 0;
        for (std::size_t n = 0; n < 2; ++n) {
            const double local = t - starts[n];
            if (local < 0) continue;
            const double env = adsr(local, 0.005, 0.06, 0.5, 0.05, 0.15);
            const double hz = midiToHz(notes[n]);
            const double saws =
                voices[n * 3].next(hz * 0.994, Wave::Saw) + voices[n * 3 + 1].next(hz * 1.006, Wave::Saw);
            const double dull = filters[n].process(saws, 400 + 1800 * std::exp(-local / 0.04), 0.3).low;
            v += env * (dull + 0.5 * voices[n * 3 + 2].next(hz * 0.5, Wave::Sine));
        }
        return v;
    });
}

// The special blast: a long explosion, with a rising whoom in front of it (a saw and a noise
// swell under opening low-passes).
Signal nuclear() {
    Signal boom = explosion("nuclear", 1.5, 0.55, 0.8);
    Rng rng("nuclearrise");
    Oscillator rise;
    OnePole sawFilter, noiseFilter;
    Signal pre = render(0.25, [&](double t) {
        const double shape = std::min(t / 0.2, 1.0) * std::max(0.0, 1 - t / 0.25);
        const double cutoff = glide(t, 0.25, 300, 2500);
        const double saw = sawFilter.lowPass(rise.next(glide(t, 0.25, 80, 300), Wave::Saw), cutoff);
        return shape * (0.6 * saw + 0.4 * noiseFilter.lowPass(noise(rng), cutoff));
    });
    mixInto(boom, pre, 0, 1.0);
    return boom;
}

// The special laser: a rising chord of detuned saws and a sine sub under a resonant low-pass
// that opens as it climbs, a charging band of noise and a fast tremolo.
Signal specialLaser() {
    Rng rng("speciallaser");
    Oscillator a, b, c;
    StateVariable filter, charge;
    return render(1.2, [&](double t) {
        const double env = adsr(t, 0.1, 0.4, 0.8, 0.2, 1.2);
        const double f = glide(t, 1.0, 220, 880);
        const double saws = a.next(f, Wave::Saw) + b.next(f * 1.006, Wave::Saw);
        const double tone = filter.process(saws, 500 + 3500 * std::min(t, 1.0), 0.6).low;
        const double sizzle = charge.process(noise(rng), f * 4, 0.7).band;
        const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 12 * t);
        return env * tremolo * (tone + 0.5 * c.next(f * 0.5, Wave::Sine) + 0.3 * sizzle);
    });
}

// A refill: a rising arpeggio of plucked notes (a saw under a low-pass that closes from bright to
// dull), each ringing under the next, with an octave shimmer; the last note rings longest.
Signal powerUp() {
    std::array<Oscillator, 4> saws, shimmers;
    std::array<StateVariable, 4> plucks;
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    return render(0.55, [&](double t) {
        double v = 0;
        for (std::size_t n = 0; n < 4; ++n) {
            const double local = t - 0.08 * static_cast<double>(n);
            if (local < 0) continue;
            const double hz = midiToHz(notes[n]);
            const double tau = n == 3 ? 0.16 : 0.08;
            const double cutoff = hz * (1.5 + 6 * std::exp(-local / 0.03));
            const double pluck = plucks[n].process(saws[n].next(hz, Wave::Saw), cutoff, 0.4).low;
            v += attackDecay(local, 0.003, tau) * (pluck + 0.25 * shimmers[n].next(hz * 2, Wave::Sine));
        }
        return v;
    });
}

}  // namespace

void makeSounds(Pack& pack) {
    struct Recipe {
        std::function<Signal()> make;
        double peak;  // sparse sounds (a click, a ping) peak higher to sit at the same loudness
    };
    const std::map<std::string, Recipe> recipes{
        {"alienhit.wav", {alienHit, 0.85}},
        {"monsterbig.wav", {monsterBig, 0.85}},
        {"monstermedium.wav", {monsterMedium, 0.8}},
        {"monstersmallmany.wav", {monsterSmallMany, 0.75}},
        {"weaponlaser.wav", {weaponLaser, 0.8}},
        {"rocket.wav", {rocketLaunch, 0.85}},
        {"weaponmachingun.wav", {machineGun, 0.85}},
        {"rocketexplode.wav", {[] { return explosion("rocketexplode", 1.2, 0.35, 1.0); }, 0.9}},
        {"laserhit.wav", {laserHit, 0.8}},
        {"gameover.wav", {gameOver, 0.8}},
        {"thrust.wav", {thrust, 0.8}},
        {"meat.wav", {meat, 0.85}},
        {"coin.wav", {coin, 0.7}},
        {"button.wav", {button, 0.7}},
        {"error.wav", {error, 0.8}},
        {"nuclear.wav", {nuclear, 0.95}},
        {"specialLaser.wav", {specialLaser, 0.85}},
        {"powerup.wav", {powerUp, 0.85}},
    };
    for (const auto& name : catalog::soundEffects()) {
        auto it = recipes.find(name);
        if (it == recipes.end()) throw std::runtime_error("no recipe for the sound " + name);
        Signal s = it->second.make();
        normalize(s, it->second.peak);
        fadeEdges(s, samplesFor(0.002), samplesFor(0.005));
        pack.sink.writeFile(name, encodeWav(s, 1));
    }
}

}  // namespace assetgen
