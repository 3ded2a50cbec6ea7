#pragma once

#include <QtGlobal>

// Uniform numbers in [0, 1) from a fixed starting state, never seeded, so that the random
// levels after start-up come out the same in every run, on every platform and compiler.
class RandomSource {
public:
    double next();

private:
    quint64 mState = 0x54415256454C4FULL;
};
