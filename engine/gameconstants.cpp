#include "gameconstants.h"

// The digests are those of the stand-in game that tools/gamedata generates:
// five executable variants, the two builds of the font file, and the
// replacement that the resources carry for both builds.
const QString gameTitle = QStringLiteral("Duskmire");
const QString gameExeName = QStringLiteral("Duskmire_x64.exe");

const QVector<QString> gameExeDigests = {
    QStringLiteral("3a67d4f191697b3d5d42f2fd5ce7a94d"),
    QStringLiteral("0dd18a5a9f362451ceb5f3e919aa1449"),
    QStringLiteral("259d5430fdbe95a06052177f94ff98b1"),
    QStringLiteral("040369ed0bf9de2a6041080dd0fc30ae"),
    QStringLiteral("ba0d08b01b6a4cf7cfab489bda39650a"),
};

const std::array<GameFileEntry, 2> gameFiles = { {
    { QStringLiteral("FONT\\ENGLISH.DPC"),
      { QStringLiteral("b58243b259b2a61cf4db6e0c3271bba2"), QStringLiteral("b19b5c19a06736d31a623b629ce96ac8") },
      { QStringLiteral("50e698fd6795c7efa8c490c88660cb2d"), QStringLiteral("50e698fd6795c7efa8c490c88660cb2d") },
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
