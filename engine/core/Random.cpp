// PCG32 (XSH RR): small, fast and identical on every platform.
#include "engine/core/Random.h"

namespace engine {

// Each draw steps a 64-bit state and scrambles its old value into 32 bits; doubles and integers
// both derive from next(), so a replaced source steers them too.
Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(uint64_t seed) {
    _state = 0;
    _inc = (seed << 1u) | 1u;
    (void)next();
    _state += seed;
    (void)next();
}

uint32_t Random::next() {
    if (_source) return _source();
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::nextDouble() { return next() / 4294967296.0; }

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1);
    // Scales instead of taking a remainder: for 1..6, a raw 0x80000000 gives 3, so 4.
    return static_cast<int>(lo + static_cast<int64_t>((next() * span) >> 32));
}

}  // namespace engine
