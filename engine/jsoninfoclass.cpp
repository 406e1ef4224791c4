/*
 * Keeps the installation record as one JSON object with an "Installer" and a "Files" part. A
 * writer calls both setters and then save(), which writes root as it stands; read() parses the
 * file afresh and leaves root alone. If a setter was left out, read() answers the saved file with
 * status 2.
 */
#include "jsoninfoclass.h"

#include "checkedfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextStream>

JsonInfoClass::JsonInfoClass(QString filePath, QObject *parent)
    : QObject(parent)
    , filePath(std::move(filePath))
{
}

JsonInfoClass::~JsonInfoClass() = default;

void JsonInfoClass::setInstallerInfo(double installerVersion, double patchVersion, QString gameName)
{
    installer.insert(QStringLiteral("Installer_version"), installerVersion);
    installer.insert(QStringLiteral("Tarnabel_version"), patchVersion);
    installer.insert(QStringLiteral("GameName"), gameName);
    // insert() takes installer as it is now, so its keys must be set before this line.
    root.insert(QStringLiteral("Installer"), installer);
}

// The first of each pair becomes the key, so pairs with equal keys leave only the last: two
// "STATIC" files would give one entry.
void JsonInfoClass::setFiles(QVector<QPair<QString, QString>> files)
{
    QJsonObject entries;
    for (const auto &file : files)
        entries.insert(file.first, file.second);
    root.insert(QStringLiteral("Files"), entries);
}

bool JsonInfoClass::save()
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;

    QTextStream stream(&file);
    stream.setCodec("utf-8");
    stream << QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Buffered text must reach the file before the status is read.
    stream.flush();
    const bool streamed = stream.status() == QTextStream::Ok;
    // The analysis recognises the merged file only through this file, so a
    // full disk must not pass as a saved record.
    return CheckedFile::finish(file) && streamed;
}

JsonInfoResult JsonInfoClass::read()
{
    JsonInfoResult result { 1, 0, 0, {} };
    QFile file(filePath);
    if (!CheckedFile::openRegular(file))
        return result;
    const QByteArray text = file.readAll();
    file.close();

    // The early returns below carry this 2 unless they set another status; an empty file fails to
    // parse and gives 2 as well.
    result.status = 2;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return result;
    if (document.isArray()) {
        result.status = 3;
        return result;
    }

    const QJsonObject top = document.object();
    if (!top.contains(QStringLiteral("Installer")) || !top.contains(QStringLiteral("Files")))
        return result;
    const QJsonObject installerInfo = top.value(QStringLiteral("Installer")).toObject();
    if (!installerInfo.contains(QStringLiteral("Tarnabel_version"))
        || !installerInfo.contains(QStringLiteral("Installer_version")))
        return result;

    result.patchVersion = installerInfo.value(QStringLiteral("Tarnabel_version")).toDouble();
    result.installerVersion = installerInfo.value(QStringLiteral("Installer_version")).toDouble();
    const QJsonObject files = top.value(QStringLiteral("Files")).toObject();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (it.key() == QLatin1String("DYNAMIC"))
            result.dynamicEntries.append(it.value().toString());
    }
    result.status = 0;
    return result;
}
