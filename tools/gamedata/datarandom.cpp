#include "datarandom.h"

DataRandom::DataRandom(std::uint64_t seed)
    : state(seed)
{
}

std::uint64_t DataRandom::next()
{
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int DataRandom::below(int bound)
{
    return int(next() % std::uint64_t(bound));
}
