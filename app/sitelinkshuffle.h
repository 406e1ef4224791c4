#pragma once

#include "gameconstants.h"

#include <QVector>

// Fisher–Yates driven by MT19937 with the given seed: every order of the
// links is equally likely, and the same seed gives the same order.
void shuffleSiteLinks(QVector<SiteLink> &links, quint32 seed);
