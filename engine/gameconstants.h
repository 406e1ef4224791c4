#pragma once

#include <QString>
#include <QVector>

#include <array>

// One game file that the localization touches.
struct GameFileEntry
{
    QString path;                       // relative to the game folder, backslashes
    QVector<QString> unpatchedDigests;  // per game build, or the single "SKIP"
    QVector<QString> patchedDigests;    // per game build, or the single "DYNAMIC"
    bool dynamic;                       // merged line by line rather than replaced
};

// One extra link button of the about page.
struct SiteLink
{
    QString name;
    QString url;
    QString color;
};

extern const QString gameTitle;
extern const QString gameExeName;
extern const QVector<QString> gameExeDigests;
extern const std::array<GameFileEntry, 2> gameFiles;
extern const QVector<SiteLink> siteLinks;
// [file index][build index]: the localized content of each game file.
extern const std::array<QVector<QString>, 2> gameFileResources;
