// The two music loops: "bgm_menu" (calm, C major, 96 BPM) and "bgm_boss" (driving,
// A minor, 150 BPM), each a whole number of bars of at least 20 seconds, rendered with
// every tail wrapped across the loop's seam so that repeating it never clicks.
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/Synth.h"

namespace resgen {
namespace {

using namespace synth;

constexpr int kRate = 22050;
constexpr double kPeakDb = -14.0;

struct Song {
    double bpm;
    int bars;
    std::vector<float> out;
    double beat() const { return 60.0 / bpm; }
    double bar() const { return 4 * beat(); }
    Song(double b, int n) : bpm(b), bars(n) {
        out.assign(static_cast<size_t>(std::lround(bars * bar() * kRate)), 0.0f);
    }
    void add(const Note& n) { render(out, kRate, n, true); }
};

void kick(Song& s, double t, double gain) {
    Note n;
    n.start = t;
    n.length = 0.28;
    n.freq = 150;
    n.freqEnd = 42;
    n.gain = gain;
    n.attack = 0.001;
    n.curve = 4;
    s.add(n);
}

void snare(Song& s, double t, double gain, uint32_t seed) {
    Note n;
    n.start = t;
    n.length = 0.18;
    n.wave = Wave::Noise;
    n.cutoff = 7000;
    n.cutoffEnd = 2500;
    n.gain = gain;
    n.attack = 0.001;
    n.curve = 5;
    n.seed = seed;
    s.add(n);
    Note body;
    body.start = t;
    body.length = 0.1;
    body.freq = 210;
    body.freqEnd = 160;
    body.gain = gain * 0.6;
    body.attack = 0.001;
    body.curve = 5;
    s.add(body);
}

void hat(Song& s, double t, double gain, double len, uint32_t seed) {
    Note n;
    n.start = t;
    n.length = len;
    n.wave = Wave::Noise;
    n.cutoff = 7000;
    n.highpass = true;
    n.gain = gain;
    n.attack = 0.001;
    n.curve = 6;
    n.seed = seed;
    s.add(n);
}

// The soft clip tames the drum transients so the tune itself can sit higher under the peak.
Audio finish(Song& s) {
    softClip(s.out, 2.2);
    normalizePeak(s.out, kPeakDb);
    return {kRate, std::move(s.out)};
}

Audio menuMusic() {
    Song s(96, 12);
    const double b = s.beat();
    // I - V - vi - IV, three times, the last round ending on V to lead back to the top.
    const int roots[12] = {60, 55, 57, 53, 60, 55, 57, 53, 60, 55, 53, 55};
    const bool minor[12] = {false, false, true, false, false, false, true,
                            false, false, false, false, false};
    for (int bar = 0; bar < s.bars; ++bar) {
        const double t0 = bar * s.bar();
        const int r = roots[bar];
        const int third = minor[bar] ? 3 : 4;
        // Pad: a soft detuned chord held over the bar.
        for (int iv : {0, third, 7}) {
            Note p;
            p.start = t0;
            p.length = s.bar() + 0.4;
            p.freq = midi(r + iv);
            p.wave = Wave::Saw;
            p.detune = 9;
            p.cutoff = 1100;
            p.cutoffEnd = 800;
            p.gain = 0.09;
            p.attack = 0.35;
            p.curve = 1.2;
            s.add(p);
        }
        // Bass on beats 1 and 3.
        for (int k = 0; k < 2; ++k) {
            Note bs;
            bs.start = t0 + k * 2 * b;
            bs.length = 1.8 * b;
            bs.freq = midi(r - 24);
            bs.wave = Wave::Triangle;
            bs.gain = 0.35;
            bs.attack = 0.01;
            bs.curve = 2;
            s.add(bs);
        }
        // Arpeggio in eighths over the chord tones.
        const int arp[8] = {0, 7, 12, third + 12, 7, 12, third + 12, 19};
        for (int k = 0; k < 8; ++k) {
            Note a;
            a.start = t0 + k * b / 2;
            a.length = 0.35;
            a.freq = midi(r + arp[k]);
            a.wave = Wave::Triangle;
            a.gain = 0.1;
            a.attack = 0.004;
            a.curve = 4;
            s.add(a);
        }
        // A bell melody: a phrase per bar, answered every second bar.
        const int mel[2][4] = {{12, third + 12, 7 + 12, third + 12}, {19, 12 + 7, 12, 7}};
        for (int k = 0; k < 4; ++k) {
            if (bar % 4 == 3 && k == 3) continue;
            Note m;
            m.start = t0 + k * b;
            m.length = 0.9 * b;
            m.freq = midi(r + 12 + mel[bar % 2][k]);
            m.fmRatio = 2;
            m.fmIndex = 1.2;
            m.gain = 0.09;
            m.attack = 0.01;
            m.curve = 3;
            s.add(m);
        }
        // Light drums: kick on 1 and 3, soft snare on 2 and 4, eighth hats.
        kick(s, t0, 0.36);
        kick(s, t0 + 2 * b, 0.32);
        snare(s, t0 + b, 0.16, static_cast<uint32_t>(bar * 4 + 1));
        snare(s, t0 + 3 * b, 0.16, static_cast<uint32_t>(bar * 4 + 3));
        for (int k = 0; k < 8; ++k)
            hat(s, t0 + k * b / 2, k % 2 ? 0.05 : 0.08, 0.05, static_cast<uint32_t>(bar * 8 + k + 7));
    }
    return finish(s);
}

Audio bossMusic() {
    Song s(150, 16);
    const double b = s.beat();
    // i - i - VI - VII, then i - i - VI - V (E major for the pull back to A minor).
    const int roots[8] = {57, 57, 53, 55, 57, 57, 53, 52};
    const int lead[16] = {12, 15, 19, 17, 15, 12, 10, 12, 15, 17, 19, 22, 19, 17, 15, 14};
    for (int bar = 0; bar < s.bars; ++bar) {
        const double t0 = bar * s.bar();
        const int r = roots[bar % 8];
        // Driving bass: eighths with an octave jump on the off-beats.
        for (int k = 0; k < 8; ++k) {
            Note bs;
            bs.start = t0 + k * b / 2;
            bs.length = b / 2 * 0.9;
            bs.freq = midi(r - 24 + (k % 2 ? 12 : 0));
            bs.wave = Wave::Saw;
            bs.cutoff = 900;
            bs.cutoffEnd = 300;
            bs.resonance = 2;
            bs.gain = 0.35;
            bs.attack = 0.003;
            bs.curve = 2.5;
            s.add(bs);
        }
        // Power-chord stabs on the off-beats of 2 and 4.
        for (double at : {1.5, 3.5}) {
            for (int iv : {0, 7, 12}) {
                Note st;
                st.start = t0 + at * b;
                st.length = 0.22;
                st.freq = midi(r - 12 + iv);
                st.wave = Wave::Saw;
                st.detune = 12;
                st.cutoff = 2600;
                st.cutoffEnd = 700;
                st.gain = 0.09;
                st.attack = 0.003;
                st.curve = 3;
                s.add(st);
            }
        }
        // The lead riff enters from the fifth bar on.
        if (bar >= 4) {
            for (int k = 0; k < 8; ++k) {
                const int idx = (bar % 2) * 8 + k;
                Note l;
                l.start = t0 + k * b / 2;
                l.length = b / 2 * 0.85;
                l.freq = midi(57 + lead[idx] - (bar % 8 >= 6 ? 2 : 0));
                l.wave = Wave::Square;
                l.cutoff = 3200;
                l.cutoffEnd = 1400;
                l.vibratoHz = 6;
                l.vibratoDepth = 0.08;
                l.gain = 0.1;
                l.attack = 0.004;
                l.curve = 2;
                s.add(l);
            }
        }
        // Drums: four on the floor, snare on 2 and 4, sixteenth hats with accents.
        for (int k = 0; k < 4; ++k) kick(s, t0 + k * b, 0.45);
        snare(s, t0 + b, 0.4, static_cast<uint32_t>(bar * 2 + 101));
        snare(s, t0 + 3 * b, 0.4, static_cast<uint32_t>(bar * 2 + 102));
        if (bar % 4 == 3) snare(s, t0 + 3.75 * b, 0.25, static_cast<uint32_t>(bar + 301));
        for (int k = 0; k < 16; ++k)
            hat(s, t0 + k * b / 4, k % 4 == 2 ? 0.12 : 0.06, 0.04,
                static_cast<uint32_t>(bar * 16 + k + 501));
    }
    return finish(s);
}

void registerMusic(Registry& reg) {
    reg.sound("bgm_menu", true, menuMusic);
    reg.sound("bgm_boss", true, bossMusic);
}

RESGEN_MODULE("music", registerMusic);

}  // namespace
}  // namespace resgen
