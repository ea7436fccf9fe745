// Sound effects: every effect of the sound table as "res/sound/NAME.ogg", each short,
// synthesised from noise bursts, filtered sweeps and simple FM, peaking at -6 dBFS.
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/Synth.h"

namespace resgen {
namespace {

using namespace synth;

// This one rate sizes the buffers, drives each render and is stored in the returned Audio, so all
// three stay in step. If one of them used another rate, pitch and length would shift.
constexpr int kRate = 44100;
constexpr double kPeakDb = -6.0;

// Last step of each effect. The fade runs before normalizePeak so that the peak is measured on the
// samples that are kept. At 44100 Hz, 3 ms is about 132 samples. The vector is taken by value, so
// callers move their buffer in.
Audio finish(std::vector<float> s) {
    fadeEdges(s, kRate, 0.003);
    normalizePeak(s, kPeakDb);
    return {kRate, std::move(s)};
}

// Returns silence for the notes to be rendered into. The sample count is truncated: 0.5 s gives
// 22050 samples.
std::vector<float> buffer(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A tool picked up: a quick rising arpeggio with a sparkle on top.
Audio bomb() {
    // The notes start 50 ms apart but last 160 ms, so they overlap. The fourth ends at 0.31 s and
    // the sparkle at 0.35 s, just inside the 0.36 s buffer.
    auto s = buffer(0.36);
    const double notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.start = i * 0.05;
        n.length = 0.16;
        n.freq = midi(notes[i]);
        n.wave = Wave::Square;
        n.gain = 0.35;
        n.cutoff = 5000;
        n.cutoffEnd = 1500;
        render(s, kRate, n);
    }
    // Starts together with the fourth arpeggio note, at 0.15 s, and sits an octave above it (96
    // against 84).
    Note sp;
    sp.start = 0.15;
    sp.length = 0.2;
    sp.freq = midi(96);
    sp.fmRatio = 3.5;
    sp.fmIndex = 3;
    sp.gain = 0.25;
    render(s, kRate, sp);
    return finish(std::move(s));
}

// An explosion: a noise burst through a falling low-pass, over a pitch-dropping thump.
std::vector<float> explosion(double seconds, double cutoff, double thumpHz, uint32_t seed) {
    // The result is returned without finish(), so that boomLarge can mix two of these before the
    // level is set. Callers must finish it themselves.
    auto s = buffer(seconds);
    Note noise;
    noise.length = seconds;
    noise.wave = Wave::Noise;
    noise.gain = 1.0;
    noise.attack = 0.002;
    noise.curve = 4.0;
    noise.cutoff = cutoff;
    // The end values scale with the arguments, so each explosion keeps the same shape: a cutoff of
    // 3200 falls to 256, and a thump of 110 Hz falls to 38.5 Hz.
    noise.cutoffEnd = cutoff * 0.08;
    noise.resonance = 0.7;
    noise.seed = seed;
    render(s, kRate, noise);
    Note thump;
    thump.length = seconds * 0.7;
    thump.freq = thumpHz;
    thump.freqEnd = thumpHz * 0.35;
    thump.gain = 0.9;
    thump.attack = 0.002;
    thump.curve = 3.5;
    render(s, kRate, thump);
    return s;
}

Audio boomLarge() {
    auto s = explosion(0.6, 3200, 110, 7);
    // A second, delayed rumble makes it heavier than the small one.
    auto tail = explosion(0.45, 1200, 60, 11);
    // The tail starts 0.12 s in, about 5292 samples, and lasts 0.45 s, so it ends at 0.57 s,
    // within the 0.6 s body. The loop checks both lengths, so changed durations would cut the tail
    // short rather than write past the end.
    const size_t off = static_cast<size_t>(0.12 * kRate);
    for (size_t i = 0; i + off < s.size() && i < tail.size(); ++i) s[i + off] += 0.7f * tail[i];
    // Must come before finish(): the clipping reshapes the summed layers, and normalizing
    // afterwards brings the result back to the common peak.
    softClip(s, 1.4);
    return finish(std::move(s));
}

Audio boomSmall() { return finish(explosion(0.28, 6000, 180, 3)); }

// An enemy hit: a short metallic tick (two variants for the two platforms' tables).
Audio hit(double freq, uint32_t seed) {
    // The noise click covers the first 50 ms and the pitched ping the full 80 ms. The seed affects
    // only the click and freq only the ping.
    auto s = buffer(0.08);
    Note click;
    click.length = 0.05;
    click.wave = Wave::Noise;
    click.cutoff = 9000;
    click.cutoffEnd = 2500;
    click.gain = 0.6;
    click.attack = 0.001;
    click.curve = 6;
    click.seed = seed;
    render(s, kRate, click);
    Note ping;
    ping.length = 0.08;
    ping.freq = freq;
    ping.freqEnd = freq * 0.7;
    // A modulator ratio that is not a whole number gives inharmonic sidebands, which is what makes
    // the ping sound metallic.
    ping.fmRatio = 1.41;
    ping.fmIndex = 2.5;
    ping.gain = 0.5;
    ping.attack = 0.001;
    ping.curve = 5;
    render(s, kRate, ping);
    return finish(std::move(s));
}

// A laser's hum: a detuned saw with vibrato behind a resonant filter.
Audio laser() {
    auto s = buffer(0.5);
    Note n;
    n.length = 0.5;
    n.freq = 220;
    n.freqEnd = 180;
    n.wave = Wave::Saw;
    n.detune = 14;
    n.vibratoHz = 18;
    n.vibratoDepth = 0.4;
    n.cutoff = 2600;
    n.cutoffEnd = 900;
    n.resonance = 4;
    n.attack = 0.02;
    n.curve = 1.5;
    n.gain = 0.8;
    render(s, kRate, n);
    // Only the attack of the sound: it drops from 2400 to 400 Hz in the first 0.12 s, while the
    // hum runs through the whole 0.5 s.
    Note zap;
    zap.length = 0.12;
    zap.freq = 2400;
    zap.freqEnd = 400;
    zap.wave = Wave::Square;
    zap.gain = 0.25;
    zap.cutoff = 6000;
    render(s, kRate, zap);
    return finish(std::move(s));
}

// A bright fanfare of rising major triads.
Audio fanfare(const std::vector<double>& notes, double step, double hold, double length) {
    // `notes` holds the MIDI roots, `step` the time between chords, `hold` the length of the last
    // chord and `length` the whole buffer. For the last chord to fit, (count - 1) * step + hold
    // must not exceed length.
    auto s = buffer(length);
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // Semitones above the root: root, major third and fifth, so 67 becomes 67, 71, 74.
        for (double interval : {0.0, 4.0, 7.0}) {
            Note n;
            n.start = i * step;
            // Chords before the last ring for 1.6 steps and so overlap the next one: with a step
            // of 0.08 s each lasts 0.128 s.
            n.length = last ? hold : step * 1.6;
            n.freq = midi(notes[i] + interval);
            n.wave = Wave::Saw;
            n.detune = 8;
            n.cutoff = 4200;
            n.cutoffEnd = 1800;
            n.gain = 0.22;
            n.attack = 0.008;
            n.curve = last ? 2.0 : 3.0;
            render(s, kRate, n);
        }
    }
    return finish(std::move(s));
}

// The last chord starts at 0.24 s and ends at 0.56 s, leaving 40 ms of the 0.6 s buffer.
Audio levelMax() { return fanfare({67, 72, 76, 79}, 0.08, 0.32, 0.6); }

// The level-complete sting: a cadence ending on a held major chord with a sparkle.
Audio missionComplete() {
    auto s = buffer(0.6);
    // F, G and C major as MIDI notes, one chord per row.
    const double seq[3][3] = {{65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
    for (int k = 0; k < 3; ++k) {
        for (double m : seq[k]) {
            Note n;
            n.start = k * 0.12;
            // The final chord starts at 0.24 s, so 0.36 s fills the buffer exactly; lengthening it
            // means lengthening the buffer too.
            n.length = k == 2 ? 0.36 : 0.16;
            n.freq = midi(m);
            n.wave = Wave::Triangle;
            n.gain = 0.3;
            n.attack = 0.005;
            n.curve = k == 2 ? 2.5 : 3.5;
            render(s, kRate, n);
        }
    }
    Note bell;
    bell.start = 0.24;
    bell.length = 0.34;
    bell.freq = midi(91);
    bell.fmRatio = 3.5;
    bell.fmIndex = 2;
    bell.gain = 0.2;
    render(s, kRate, bell);
    return finish(std::move(s));
}

// The level-start sting: a rising filtered sweep into two bold notes.
Audio missionStart() {
    auto s = buffer(0.6);
    Note sweep;
    sweep.length = 0.3;
    sweep.wave = Wave::Noise;
    sweep.cutoff = 300;
    sweep.cutoffEnd = 6000;
    sweep.resonance = 5;
    // The attack takes 0.2 s of the 0.3 s note, so the noise swells instead of striking.
    sweep.attack = 0.2;
    sweep.curve = 6;
    sweep.gain = 0.5;
    sweep.seed = 5;
    render(s, kRate, sweep);
    const double horn[2] = {62, 69};
    for (int i = 0; i < 2; ++i) {
        for (double oct : {0.0, 12.0}) {
            Note n;
            // The first note enters at 0.22 s, under the end of the sweep, and stops at 0.36 s,
            // where the second begins. That one runs to 0.6 s, the end of the buffer.
            n.start = 0.22 + i * 0.14;
            n.length = i == 1 ? 0.24 : 0.14;
            n.freq = midi(horn[i] + oct);
            n.wave = Wave::Saw;
            n.detune = 10;
            n.cutoff = 3000;
            n.cutoffEnd = 1200;
            n.gain = 0.3;
            n.attack = 0.01;
            n.curve = 2.5;
            render(s, kRate, n);
        }
    }
    return finish(std::move(s));
}

// The boss warning: a two-tone siren.
Audio warning() {
    auto s = buffer(0.6);
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.start = i * 0.15;
        n.length = 0.15;
        // Even steps glide from 880 down to 820 Hz and odd ones from 660 up to 700 Hz. Four steps
        // of 0.15 s fill the buffer without gaps.
        n.freq = i % 2 == 0 ? 880 : 660;
        n.freqEnd = i % 2 == 0 ? 820 : 700;
        n.wave = Wave::Square;
        n.cutoff = 3000;
        n.gain = 0.5;
        n.attack = 0.01;
        n.curve = 0.8;
        render(s, kRate, n);
    }
    return finish(std::move(s));
}

// The shield raised: an FM whoosh rising into a shimmering chord.
Audio strengthen() {
    auto s = buffer(0.5);
    Note whoosh;
    whoosh.length = 0.35;
    whoosh.wave = Wave::Noise;
    whoosh.cutoff = 500;
    whoosh.cutoffEnd = 8000;
    whoosh.resonance = 3;
    whoosh.attack = 0.15;
    whoosh.curve = 4;
    whoosh.gain = 0.45;
    whoosh.seed = 9;
    render(s, kRate, whoosh);
    // A root, its fifth and its octave. The chord enters at 0.12 s, while the whoosh is still
    // sounding, and ends with the buffer at 0.5 s.
    for (double m : {76.0, 83.0, 88.0}) {
        Note n;
        n.start = 0.12;
        n.length = 0.38;
        n.freq = midi(m);
        n.fmRatio = 2.0;
        n.fmIndex = 1.5;
        n.vibratoHz = 9;
        n.vibratoDepth = 0.15;
        n.gain = 0.22;
        n.attack = 0.03;
        n.curve = 2.5;
        render(s, kRate, n);
    }
    return finish(std::move(s));
}

// Menu select: one short blip.
Audio select() {
    auto s = buffer(0.07);
    Note n;
    n.length = 0.07;
    n.freq = 1200;
    n.freqEnd = 1500;
    n.wave = Wave::Triangle;
    n.gain = 0.8;
    n.attack = 0.002;
    n.curve = 4;
    render(s, kRate, n);
    return finish(std::move(s));
}

// Confirm: two rising notes.
Audio sure() {
    auto s = buffer(0.18);
    const double notes[2] = {79, 86};
    for (int i = 0; i < 2; ++i) {
        Note n;
        // The second note starts halfway through the first and ends at 0.18 s, exactly the
        // buffer's length.
        n.start = i * 0.06;
        n.length = 0.12;
        n.freq = midi(notes[i]);
        n.wave = Wave::Square;
        n.cutoff = 5000;
        n.gain = 0.4;
        n.attack = 0.002;
        n.curve = 3.5;
        render(s, kRate, n);
    }
    return finish(std::move(s));
}

// A glassy bell.
Audio crystal() {
    auto s = buffer(0.4);
    for (double m : {88.0, 95.0}) {
        Note n;
        n.length = 0.4;
        n.freq = midi(m);
        // As in hit(), a fractional ratio keeps the overtones inharmonic, here for a glassy tone.
        n.fmRatio = 3.73;
        n.fmIndex = 2.5;
        n.gain = 0.4;
        n.attack = 0.002;
        n.curve = 4;
        render(s, kRate, n);
    }
    return finish(std::move(s));
}

// A jewel picked up: a tiny high chime (it may play every frame, so it stays short).
Audio star() {
    auto s = buffer(0.12);
    Note n;
    n.length = 0.12;
    n.freq = midi(98);
    n.fmRatio = 2.0;
    n.fmIndex = 1.2;
    n.gain = 0.6;
    n.attack = 0.001;
    n.curve = 5;
    render(s, kRate, n);
    // Copied after the first note is fully set up, so it inherits the FM settings, attack and
    // curve. Its start of 0.03 s plus 0.09 s again ends at 0.12 s.
    Note n2 = n;
    n2.start = 0.03;
    n2.length = 0.09;
    n2.freq = midi(103);
    n2.gain = 0.35;
    render(s, kRate, n2);
    return finish(std::move(s));
}

void registerSounds(Registry& reg) {
    reg.sound("bomb", false, bomb);
    reg.sound("boom_l", false, boomLarge);
    reg.sound("boom_s", false, boomSmall);
    // hit() takes arguments, so a lambda fixes them for each name; bullet1 is pitched higher than
    // bullet2.
    reg.sound("bullet1", false, [] { return hit(1800, 21); });
    reg.sound("bullet2", false, [] { return hit(1400, 23); });
    reg.sound("laser", false, laser);
    reg.sound("levelmax", false, levelMax);
    reg.sound("mission_complete", false, missionComplete);
    reg.sound("mission_start", false, missionStart);
    reg.sound("warning", false, warning);
    reg.sound("strengthen", false, strengthen);
    reg.sound("select", false, select);
    reg.sound("sure", false, sure);
    reg.sound("crystal", false, crystal);
    // The registered name, not the function's, becomes the file name.
    reg.sound("SD00002", false, star);
}

RESGEN_MODULE("sounds", registerSounds);

}  // namespace
}  // namespace resgen
