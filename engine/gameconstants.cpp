#include "gameconstants.h"

// The digests are those of the stand-in game that tools/gamedata generates:
// five executable variants, the two builds of the font file, and the
// replacement that the resources carry for both builds.
const QString gameTitle = QStringLiteral("Duskmire");
const QString gameExeName = QStringLiteral("Duskmire_x64.exe");

const QVector<QString> gameExeDigests = {
    QStringLiteral("9041856306693461c4117b415572eae5"),
    QStringLiteral("4585a51d2b58f08a8a516b98319f59b5"),
    QStringLiteral("eda8faa25d51ebea197b325cd4bcade6"),
    QStringLiteral("a9b3c70adb94f1cf1ff76b8ca3b53f4b"),
    QStringLiteral("7d65162d8756f55629b60423d4ff2a1d"),
};

const std::array<GameFileEntry, 2> gameFiles = { {
    { QStringLiteral("FONT\\ENGLISH.DPC"),
      { QStringLiteral("f5af12d6d5de2ea91e555f63d3273883"), QStringLiteral("b8f707718848e0015564005121db9592") },
      { QStringLiteral("2e99b8aff92e41b0715ae78e79027e00"), QStringLiteral("2e99b8aff92e41b0715ae78e79027e00") },
      false },
    { QStringLiteral("TRTEXT\\tt01.pc"), { QStringLiteral("SKIP") }, { QStringLiteral("DYNAMIC") }, true },
} };

const QVector<SiteLink> siteLinks = {
    { QStringLiteral("Tarnabel"), QStringLiteral("https://tarnabel.ir"), QStringLiteral("#b8a337") },
};

const std::array<QVector<QString>, 2> gameFileResources = { {
    { QStringLiteral(":/files/Resource/gamefiles/ENGLISH.DPC"), QStringLiteral(":/files/Resource/gamefiles/ENGLISH.DPC") },
    { QStringLiteral(":/files/Resource/gamefiles/tt01.pc") },
} };
