// A small synthesis kit for the generator's sounds: oscillators, noise, envelopes, a
// state-variable filter, and helpers to mix notes into a buffer (optionally wrapping
// around its end, which makes seamless loops) and to set levels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/resgen/Registry.h"

namespace resgen::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 1) {}
    float next() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return static_cast<float>(static_cast<int32_t>(_s)) / 2147483648.0f;
    }

private:
    uint32_t _s;
};

// Chamberlin state-variable filter; cutoff in Hz, resonance q (0.5 .. 10).
class Svf {
public:
    void set(double cutoff, double q, int rate);
    // Returns low-pass; band and high are kept for those who want them.
    float process(float in);
    float band() const { return static_cast<float>(_band); }
    float high() const { return static_cast<float>(_high); }

private:
    double _f = 0.1, _q = 1, _low = 0, _band = 0, _high = 0;
};

double oscillator(Wave w, double phase, Noise& noise);  // phase in cycles

// Attack / decay envelope: linear attack, exponential-ish decay to 0 at `length`.
double adEnvelope(double t, double attack, double length, double curve = 3.0);

struct Note {
    double start = 0;      // seconds
    double length = 0.2;   // seconds of sound (including the release)
    double freq = 440;     // start frequency in Hz
    double freqEnd = 0;    // 0: constant; otherwise a glide to this frequency
    double gain = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double curve = 3.0;        // decay steepness
    double vibratoHz = 0;      // pitch vibrato
    double vibratoDepth = 0;   // in semitones
    double fmRatio = 0;        // > 0: sine FM with this modulator ratio
    double fmIndex = 0;        // modulation index at the start, decaying with the envelope
    double cutoff = 0;         // > 0: low-pass cutoff at the start (Hz)
    double cutoffEnd = 0;      // > 0: sweep the cutoff to this
    double resonance = 0.8;
    double detune = 0;         // > 0: a second oscillator this many cents up
    bool highpass = false;     // with a cutoff: take the filter's high-pass output
    uint32_t seed = 1;
};

// Renders a note into `out` (rate given); with `wrap`, samples past the end land at the
// start, so a loop's tails carry across its seam.
void render(std::vector<float>& out, int rate, const Note& n, bool wrap = false);

// Scales so that the largest |sample| is `peakDb` dBFS.
void normalizePeak(std::vector<float>& s, double peakDb);
// Short fades at both ends (no click at start or end).
void fadeEdges(std::vector<float>& s, int rate, double seconds = 0.004);
// A gentle soft clip for dense mixes.
void softClip(std::vector<float>& s, double drive = 1.5);
// Equal-tempered frequency of MIDI note `m`.
double midi(double m);

}  // namespace resgen::synth
