#include "RandomSource.h"

// SplitMix64: integer steps only, so the sequence does not depend on the standard library.
double RandomSource::next() {
    quint64 z = (mState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa exactly: 0 <= r < 1.
    return double(z >> 11) * 0x1.0p-53;
}
