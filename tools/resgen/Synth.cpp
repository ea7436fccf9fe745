// The synthesis kit of the resource generator.
#include "tools/resgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace resgen::synth {

namespace {
// Renders notes into a float buffer and adjusts the level of the result. render runs one
// oscillator, or a detuned pair, through an optional filter, scales each sample by adEnvelope and
// adds it to what the buffer already holds, so a mix is built by calling it once per note on the
// same buffer. Noise, filter and phases are local to a call, so notes do not affect one another.
// The level helpers then work on the whole buffer in place.
constexpr double kPi = 3.14159265358979323846;
}

// The filter runs at twice the sample rate: the Chamberlin form is only stable for small
// f, and high cutoffs (hi-hats at 7 kHz in 22.05 kHz music) would otherwise blow up.
void Svf::set(double cutoff, double q, int rate) {
    // The ceiling keeps _f at or below about 0.74; at 22050 Hz it is 5292 Hz. rate must be at
    // least 84, or the lower bound would exceed the upper one, which std::clamp does not allow.
    cutoff = std::clamp(cutoff, 20.0, rate * 0.24);
    _f = 2 * std::sin(kPi * cutoff / (2.0 * rate));
    _q = 1.0 / std::max(0.5, q);
}

float Svf::process(float in) {
    for (int k = 0; k < 2; ++k) {
        // The order matters: low uses the previous band, high uses the new low, and band uses the
        // new high.
        _low += _f * _band;
        _high = in - _low - _q * _band;
        _band += _f * _high;
    }
    return static_cast<float>(_low);
}

double oscillator(Wave w, double phase, Noise& noise) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw: return 2 * p - 1;
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Noise: return noise.next();
    }
    return 0;
}

double adEnvelope(double t, double attack, double length, double curve) {
    if (t < 0 || t >= length) return 0;
    // With attack 0 this branch is never taken, so there is no division by zero.
    if (t < attack) return t / attack;
    // d runs from 0 at the peak to 1 at the end. With curve 3, d = 0.5 gives about 0.18. curve
    // must not be 0, which would make the result 0 / 0.
    const double d = (t - attack) / std::max(1e-6, length - attack);
    // Exponential fall shaped to reach exactly zero at the end.
    return (std::exp(-curve * d) - std::exp(-curve)) / (1 - std::exp(-curve));
}

void render(std::vector<float>& out, int rate, const Note& n, bool wrap) {
    if (out.empty()) return;
    Noise noise(n.seed);
    Svf filter;
    const bool filtered = n.cutoff > 0;
    const size_t start = static_cast<size_t>(std::lround(n.start * rate));
    const size_t count = static_cast<size_t>(std::lround(n.length * rate));
    double phase = 0, phase2 = 0, modPhase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = adEnvelope(t, n.attack, n.length, n.curve);
        const double prog = t / n.length;
        double f = n.freq;
        if (n.freqEnd > 0) f = n.freq * std::pow(n.freqEnd / n.freq, prog);
        if (n.vibratoDepth > 0)
            f *= std::pow(2.0, n.vibratoDepth / 12.0 * std::sin(2 * kPi * n.vibratoHz * t));
        double pm = 0;
        if (n.fmRatio > 0) {
            modPhase += f * n.fmRatio / rate;
            pm = n.fmIndex * env * std::sin(2 * kPi * modPhase) / (2 * kPi);
        }
        // Phase is accumulated rather than computed as f * t, so glides and vibrato bend the pitch
        // without jumps.
        phase += f / rate;
        double v = oscillator(n.wave, phase + pm, noise);
        if (n.detune > 0) {
            phase2 += f * std::pow(2.0, n.detune / 1200.0) / rate;
            v = 0.5 * (v + oscillator(n.wave, phase2 + pm, noise));
        }
        if (filtered) {
            // Coefficients are refreshed every 16 samples to save work; i = 0 is included, so the
            // filter is set before its first sample.
            if ((i & 15) == 0) {
                const double c =
                    n.cutoffEnd > 0 ? n.cutoff * std::pow(n.cutoffEnd / n.cutoff, prog) : n.cutoff;
                filter.set(c, n.resonance, rate);
            }
            const float low = filter.process(static_cast<float>(v));
            v = n.highpass ? filter.high() : low;
        }
        size_t idx = start + i;
        if (idx >= out.size()) {
            if (!wrap) break;
            idx %= out.size();
        }
        out[idx] += static_cast<float>(v * env * n.gain);
    }
}

void normalizePeak(std::vector<float>& s, double peakDb) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return;
    const double target = std::pow(10.0, peakDb / 20.0);
    const float k = static_cast<float>(target / peak);
    for (float& v : s) v *= k;
}

void fadeEdges(std::vector<float>& s, int rate, double seconds) {
    // Capping at half the buffer keeps the two fades from overlapping.
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void softClip(std::vector<float>& s, double drive) {
    // Dividing by tanh(drive) keeps a full-scale 1.0 at 1.0, so drive must not be 0.
    const double norm = std::tanh(drive);
    for (float& v : s) v = static_cast<float>(std::tanh(v * drive) / norm);
}

double midi(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

}  // namespace resgen::synth
