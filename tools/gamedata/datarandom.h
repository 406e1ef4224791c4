#pragma once

#include <cstdint>

// A fixed pseudo-random sequence (splitmix64): the stand-in game files must be
// the same bytes on every machine, since their digests are compiled in.
class DataRandom
{
public:
    explicit DataRandom(std::uint64_t seed);

    std::uint64_t next();
    // An integer in [0, bound).
    int below(int bound);

private:
    std::uint64_t state;
};
