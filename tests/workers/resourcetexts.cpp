/*
 * Reads localization resources and derives a shortened variant of the text one.
 */
#include "resourcetexts.h"

#include "filebytes.h"
#include "gameconstants.h"

#include <QRegExp>
#include <QString>

QByteArray resourceBytes(int file)
{
    return readBytes(gameFileResources[file].first());
}

QByteArray shortTexts()
{
    QByteArray text;
    // A line TT 12 "Hello" abc becomes TT 12 "x" abc; others are dropped.
    QRegExp pattern(QStringLiteral("^(TT \\d+) \"(.*)\" (\\w+)\r?$"));
    for (const QByteArray &line : resourceBytes(1).split('\n')) {
        if (pattern.indexIn(QString::fromLatin1(line)) != -1)
            text += pattern.cap(1).toLatin1() + " \"x\" " + pattern.cap(3).toLatin1() + "\r\n";
    }
    return text;
}
