// Sound effects, synthesized: each sounds like its name (zaps, shots, explosions, coins, clicks).
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "asset_catalog.h"
#include "families.h"
#include "synth.h"

namespace assetgen {
namespace {

// Runs a per-sample generator for the given length; t in seconds.
Signal render(double seconds, const std::function<double(double t)>& sample) {
    Signal s(static_cast<std::size_t>(samplesFor(seconds)));
    // Samples are computed strictly in time order, one call each. The generators rely on this,
    // since their captured oscillators, filters and Rng move on with each call.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
    return s;
}

// Each call takes a new draw from rng, so adding, removing or reordering calls in a generator
// changes the noise that follows.
double noise(Rng& rng) { return rng.signedUnit(); }

Signal alienHit() {
    Rng rng("alienhit");
    Oscillator osc;
    StateVariable filter;
    return render(0.18, [&](double t) {
        const double env = attackDecay(t, 0.002, 0.05);
        const double squelch = filter.process(noise(rng), glide(t, 0.18, 2000, 400), 0.7).band;
        // The square tone reaches 110 Hz at 0.12 s and stays there, because glide clamps its
        // progress, while the noise band keeps falling until the sound ends.
        return env * (0.6 * osc.next(glide(t, 0.12, 320, 110), Wave::Square, 0.4) * 0.5 + squelch * 1.2);
    });
}

Signal monsterBig() {
    Rng rng("monsterbig");
    Oscillator a, b, growl;
    OnePole lp;
    return render(0.9, [&](double t) {
        // Two ramps multiplied: full level is reached at 0.08 s and the fall starts at 0.55 s,
        // reaching half level at 0.725 s, since (0.9 - 0.725) / 0.35 = 0.5.
        const double env = std::min(t / 0.08, 1.0) * std::min((0.9 - t) / 0.35, 1.0);
        const double vib = 4 * std::sin(kTwoPi * 6 * t);
        // The voices sit about a fifth apart (82 / 55 is near 1.5), and scaling the vibrato by 1.5
        // as well keeps that interval while both waver.
        const double roar = a.next(55 + vib, Wave::Saw) + 0.7 * b.next(82 + vib * 1.5, Wave::Saw);
        const double rasp = noise(rng) * (0.5 + 0.5 * growl.next(30, Wave::Sine));
        // The cutoff swings between 300 and 900 Hz twice a second, which opens and closes the tone
        // like a mouth.
        return env * lp.lowPass(roar + 0.6 * rasp, 600 + 300 * std::sin(kTwoPi * 2 * t));
    });
}

Signal monsterMedium() {
    Rng rng("monstermedium");
    Oscillator osc, mod;
    StateVariable filter;
    return render(0.5, [&](double t) {
        const double env = attackDecay(t, 0.02, 0.18);
        // A 40 Hz modulator moves the pitch by 30 Hz either way, fast enough to be heard as
        // roughness rather than vibrato. The lowest value, 95 - 30 = 65 Hz, stays positive.
        const double f = glide(t, 0.5, 140, 95) + 30 * mod.next(40, Wave::Sine);
        const double body = osc.next(f, Wave::Square, 0.3);
        return env * (0.6 * body + 0.8 * filter.process(noise(rng), 900, 0.5).band);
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
    // The jitter is smaller than the 0.05 s spacing, so the bursts stay in order but sound
    // irregular. These draws come before the noise draws made in render.
    for (int i = 0; i < 7; ++i) bursts[i] = i * 0.05 + rng.range(0, 0.02);
    return render(0.42, [&](double t) {
        double env = 0;
        // attackDecay returns 0 for negative times, so bursts that have not started add nothing,
        // and the tails of earlier ones overlap with later ones.
        for (const double b : bursts) env += attackDecay(t - b, 0.004, 0.02);
        const double centre = 700 + 250 * std::sin(kTwoPi * 9 * t);
        const double wet = chitter.process(noise(rng), centre, 0.8).band;
        const double hum = body.lowPass(buzz.next(95 + 12 * wobble.next(14, Wave::Sine), Wave::Saw), 500);
        const double fade = std::min(t / 0.02, 1.0) * std::min((0.42 - t) / 0.08, 1.0);
        return fade * (1.6 * env * wet + 0.35 * hum);
    });
}

Signal weaponLaser() {
    Oscillator a, b;
    return render(0.25, [&](double t) {
        const double env = attackDecay(t, 0.002, 0.08);
        const double f = glide(t, 0.25, 2200, 180);
        // The sine runs an octave below the square through the whole sweep, from 1100 down to 90
        // Hz, and gives the thin pulse some weight.
        return env * (0.6 * a.next(f, Wave::Square, 0.25) + 0.5 * b.next(f / 2, Wave::Sine));
    });
}

Signal rocketLaunch() {
    Rng rng("rocket");
    StateVariable filter;
    Oscillator rumble;
    return render(0.6, [&](double t) {
        const double env = attackDecay(t, 0.05, 0.25);
        // The noise band climbs while the envelope decays, so the rocket seems to speed away as it
        // fades.
        const double whoosh = filter.process(noise(rng), glide(t, 0.6, 400, 2500), 0.6).band;
        return env * (1.4 * whoosh + 0.4 * rumble.next(60, Wave::Sine));
    });
}

Signal machineGun() {
    Rng rng("weaponmachingun");
    OnePole lp;
    Oscillator thump;
    return render(0.12, [&](double t) {
        const double crack = lp.lowPass(noise(rng), glide(t, 0.12, 5000, 1500)) * attackDecay(t, 0.001, 0.02);
        // The thump has its own slower decay, 0.03 s against 0.02 s for the crack, so the low end
        // outlasts the noise.
        const double body = thump.next(glide(t, 0.06, 140, 50), Wave::Sine) * attackDecay(t, 0.001, 0.03);
        return 1.2 * crack + 0.8 * body;
    });
}

// Shared blast generator: seed selects the noise, tau sets how long the roar lasts, and depth
// scales only the pitch of the sub-bass. A depth of 0.8 sweeps it from 56 to 22.4 Hz.
Signal explosion(const char* seed, double seconds, double tau, double depth) {
    Rng rng(seed);
    OnePole lp, lp2;
    Oscillator sub;
    return render(seconds, [&](double t) {
        const double env = attackDecay(t, 0.005, tau);
        const double roar = lp2.lowPass(lp.lowPass(noise(rng), glide(t, seconds, 3000, 150)), 2500);
        // Sparse pops: at full envelope about one sample in 500 gets one, and they thin out as the
        // blast decays. The extra noise draw happens only on a hit.
        const double crackle = rng.uniform() < 0.002 * env ? noise(rng) * 0.6 : 0;
        const double boom = sub.next(glide(t, seconds * 0.5, 70 * depth, 28 * depth), Wave::Sine) *
                            attackDecay(t, 0.005, tau * 0.6);
        // Saturation makes the blast dense and loud rather than one sharp peak.
        return std::tanh(2.0 * (env * (2.2 * roar + crackle) + boom));
    });
}

Signal laserHit() {
    Rng rng("laserhit");
    StateVariable filter;
    Oscillator tone;
    return render(0.12, [&](double t) {
        const double env = attackDecay(t, 0.001, 0.03);
        return env * (filter.process(noise(rng), 5000, 0.4).band + 0.5 * tone.next(1200, Wave::Sine));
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
            // The first three notes last 0.34 s but start 0.28 s apart. The 0.06 s overlap equals
            // their fade time, so each note fades out exactly while the next fades in. The last
            // one ends at 0.84 + 1.3 = 2.14 s, just inside the 2.2 s buffer.
            const double length = n == 3 ? 1.3 : 0.34;
            // Finished notes still pass through this loop, and the clamp at 0 is what keeps them
            // silent instead of letting them return with a negative gain.
            const double end = std::clamp((length - local) / (n == 3 ? 0.8 : 0.06), 0.0, 1.0);
            // A ratio of 0.94 is about one semitone down.
            const double sink = n == 3 ? glide(local, 1.3, 1.0, 0.94) : 1.0;
            const double hz = midiToHz(notes[n]) * sink;
            const double body = voices[static_cast<std::size_t>(n)].next(hz, Wave::Saw) +
                                0.6 * voices[4].next(hz * 0.5, Wave::Triangle);
            v += std::min(local / 0.02, 1.0) * end * body;
        }
        // The first cutoff falls from 1400 to 800 Hz over two seconds and then holds, so the pad
        // darkens as the phrase ends.
        const double filtered = lpB.lowPass(lpA.lowPass(v, 1400 - 300 * std::min(t, 2.0)), 1800);
        const double boom = attackDecay(t, 0.002, 0.25) * thud.next(glide(t, 0.4, 110, 40), Wave::Sine);
        return 0.5 * filtered + 0.9 * boom;
    });
}

Signal thrust() {
    Rng rng("thrust");
    OnePole lp;
    Oscillator rumble;
    return render(0.5, [&](double t) {
        // Rises for 0.05 s, holds at full level until 0.35 s, then falls to zero at the end.
        const double env = std::min(t / 0.05, 1.0) * std::min((0.5 - t) / 0.15, 1.0);
        return env * (1.6 * lp.lowPass(noise(rng), 800) + 0.3 * rumble.next(70, Wave::Saw));
    });
}

Signal meat() {
    Rng rng("meat");
    OnePole lp;
    Oscillator bloop;
    return render(0.3, [&](double t) {
        const double splat = lp.lowPass(noise(rng), 1200) * attackDecay(t, 0.002, 0.05);
        // A multiplier between 0.85 and 1.15, so the wobble stays in proportion to the pitch as it
        // drops.
        const double wobble = 1 + 0.15 * std::sin(kTwoPi * 25 * t);
        const double drop =
            bloop.next(glide(t, 0.2, 300, 80) * wobble, Wave::Sine) * attackDecay(t, 0.01, 0.08);
        return 1.8 * splat + 0.7 * drop;
    });
}

// A struck bell: two quick notes, each a fundamental with inharmonic partials that die away
// faster the higher they are, over a soft noise "ting" at the strike.
Signal coin() {
    Rng rng("coin");
    // Four partials for each of the two notes, indexed note * 4 + k, so the first note can ring on
    // undisturbed beneath the second.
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
                // For the second note this gives 0.22 s for the fundamental and 0.22 / 5.5 = 0.04
                // s for the highest partial.
                const double tau = (note == 0 ? 0.09 : 0.22) / (1 + 1.5 * k);
                v += gains[k] * attackDecay(local, 0.001, tau) *
                     partials[static_cast<std::size_t>(note * 4 + k)].next(hz * ratios[k], Wave::Sine);
            }
            // The ting lasts 0.01 s and the strikes are 0.065 s apart, so only one note at a time
            // feeds the shared filter.
            if (local < 0.01) v += 0.25 * (1 - local / 0.01) * air.highPass(noise(rng), 6000);
        }
        return 0.8 * v;
    });
}

Signal button() {
    Rng rng("button");
    Oscillator tone;
    return render(0.06, [&](double t) {
        // Noise only in the first 2 ms, as the contact click before the tone.
        const double tick = t < 0.002 ? noise(rng) : 0;
        return 0.7 * tone.next(1500, Wave::Sine) * attackDecay(t, 0.001, 0.012) + 0.5 * tick;
    });
}

Signal error() {
    Oscillator a, b;
    return render(0.35, [&](double t) {
        // Two beeps of 0.15 s with a 0.04 s gap between them.
        const bool on = t < 0.15 || (t > 0.19 && t < 0.34);
        // Time restarts at 0.19 s for the second beep. The switch at 0.17 s falls in the gap,
        // where env is 0, so the jump is not heard.
        const double local = t < 0.17 ? t : t - 0.19;
        const double env = on ? std::min(local / 0.005, 1.0) * std::min((0.15 - local) / 0.01, 1.0) : 0;
        // The 3 Hz difference makes the two squares beat against each other, which gives the buzz
        // its harshness.
        return 0.45 * env * (a.next(150, Wave::Square) + b.next(153, Wave::Square));
    });
}

Signal nuclear() {
    Signal boom = explosion("nuclear", 1.5, 0.55, 0.8);
    // A rising whoom in front of the blast.
    Oscillator rise;
    // The rising and falling ramps bring this layer to zero at both ends, so it joins the blast
    // without a click.
    Signal pre = render(0.25, [&](double t) {
        return 0.5 * rise.next(glide(t, 0.25, 80, 300), Wave::Saw) * std::min(t / 0.2, 1.0) *
               std::max(0.0, 1 - t / 0.25);
    });
    // Both layers start together. The sum may exceed the range that tanh gave the blast; normalize
    // in makeSounds rescales it.
    mixInto(boom, pre, 0, 1.0);
    return boom;
}

Signal specialLaser() {
    Oscillator a, b, c;
    OnePole lp;
    return render(1.2, [&](double t) {
        const double env = std::min(t / 0.1, 1.0) * std::min((1.2 - t) / 0.2, 1.0);
        // Climbs two octaves in the first second, then holds at 880 Hz while env fades the last
        // 0.2 s.
        const double f = glide(t, 1.0, 220, 880);
        // The slight detuning makes the saws beat, from about 1.3 times a second at 220 Hz to 5.3
        // at 880 Hz.
        const double saw =
            a.next(f, Wave::Saw) + b.next(f * 1.006, Wave::Saw) + 0.5 * c.next(f * 0.5, Wave::Square);
        const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 12 * t);
        return env * tremolo * lp.lowPass(saw, 600 + 3000 * t);
    });
}

Signal powerUp() {
    Oscillator sq, shimmer;
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    return render(0.5, [&](double t) {
        // Each note takes 0.1 s, so t = 0.25 selects index 2. The cap keeps the index inside notes
        // and lets the last note run for the remaining 0.2 s.
        const int n = std::min(static_cast<int>(t / 0.1), 3);
        const double local = t - n * 0.1;
        const double length = n == 3 ? 0.2 : 0.1;
        const double env =
            std::min(local / 0.005, 1.0) * std::max(0.0, std::min((length - local) / 0.03, 1.0));
        const double hz = midiToHz(notes[n]);
        return 0.5 * env * (sq.next(hz, Wave::Square, 0.25) + 0.3 * shimmer.next(hz * 2, Wave::Sine));
    });
}

}  // namespace

// Renders and writes each sound the catalog lists. The catalog decides what is produced: a recipe
// whose name is not listed there is never run.
void makeSounds(Pack& pack) {
    struct Recipe {
        std::function<Signal()> make;
        double peak;  // square-wave sounds are dense, so they peak lower to sit at the same loudness
    };
    const std::map<std::string, Recipe> recipes{
        {"alienhit.wav", {alienHit, 0.85}},
        {"monsterbig.wav", {monsterBig, 0.85}},
        {"monstermedium.wav", {monsterMedium, 0.8}},
        {"monstersmallmany.wav", {monsterSmallMany, 0.75}},
        {"weaponlaser.wav", {weaponLaser, 0.7}},
        {"rocket.wav", {rocketLaunch, 0.85}},
        {"weaponmachingun.wav", {machineGun, 0.85}},
        {"rocketexplode.wav", {[] { return explosion("rocketexplode", 1.2, 0.35, 1.0); }, 0.9}},
        {"laserhit.wav", {laserHit, 0.8}},
        {"gameover.wav", {gameOver, 0.8}},
        {"thrust.wav", {thrust, 0.8}},
        {"meat.wav", {meat, 0.85}},
        {"coin.wav", {coin, 0.7}},
        {"button.wav", {button, 0.7}},
        {"error.wav", {error, 0.55}},
        {"nuclear.wav", {nuclear, 0.95}},
        {"specialLaser.wav", {specialLaser, 0.75}},
        {"powerup.wav", {powerUp, 0.55}},
    };
    for (const auto& name : catalog::soundEffects()) {
        auto it = recipes.find(name);
        // Stops the run at the first catalog name without a recipe; sounds earlier in the list
        // have already been handed to the sink.
        if (it == recipes.end()) throw std::runtime_error("no recipe for the sound " + name);
        Signal s = it->second.make();
        // Generators can use any overall level, since only the balance within a sound survives
        // this step. The fades come afterwards and can only lower samples, so the peak is not
        // exceeded.
        normalize(s, it->second.peak);
        // Some envelopes have not reached zero when the buffer ends: weaponLaser is still near
        // 0.045. The 5 ms ramp removes the click that such a cut would cause.
        fadeEdges(s, samplesFor(0.002), samplesFor(0.005));
        pack.sink.writeFile(name, encodeWav(s, 1));
    }
}

}  // namespace assetgen
