// The engine's random numbers: one seedable process-wide generator whose source tests can
// replace.
//
// Contract: the same seed gives the same sequence on every platform (a 64-bit PCG, no
// standard-library distributions). setSource() replaces the generator's raw 32-bit output with
// a function (a scripted sequence in tests) until it is cleared with an empty function.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    using Source = std::function<uint32_t()>;

    // The process-wide generator.
    static Random& shared();

    explicit Random(uint64_t seed = 1) { this->seed(seed); }

    void seed(uint64_t seed);
    void setSource(Source source) { _source = std::move(source); }

    // Raw 32 bits.
    uint32_t next();
    // Uniform in [0, 1).
    double nextDouble();
    // Uniform in [lo, hi] (inclusive); lo when hi < lo.
    int nextInt(int lo, int hi);
    // Uniform in [lo, hi).
    double nextRange(double lo, double hi) { return lo + (hi - lo) * nextDouble(); }

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
    Source _source;
};

}  // namespace engine
