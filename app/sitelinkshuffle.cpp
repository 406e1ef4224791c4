#include "sitelinkshuffle.h"

#include <random>
#include <utility>

void shuffleSiteLinks(QVector<SiteLink> &links, quint32 seed)
{
    std::mt19937 generator(seed);
    for (int i = 1; i < links.size(); ++i) {
        // The distribution rejects the generator's surplus values, so 0 to i stay equally likely.
        const int j = std::uniform_int_distribution<int>(0, i)(generator);
        if (j != i)
            std::swap(links[i], links[j]);
    }
}
