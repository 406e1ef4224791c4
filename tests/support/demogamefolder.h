#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in game folder written by the same generator as tools/make-demo-game:
// in a temporary directory removed with the object, or in a folder the test
// made (a mount point, say), which stays.
class DemoGameFolder
{
public:
    explicit DemoGameFolder(int build = 0, int exeVariant = 0);
    explicit DemoGameFolder(const QString &folder, int build = 0, int exeVariant = 0);

    // False when the folder could not be written; QVERIFY it first.
    bool isValid() const;
    // Absolute, with forward slashes, as QDir::currentPath() gives it.
    QString path() const;
    // A path inside the folder, given relative with backslashes ("FONT\\ENGLISH.DPC").
    QString filePath(const QString &relative) const;

    bool writeFile(const QString &relative, const QByteArray &content);
    bool removeFile(const QString &relative);
    // The font file as an installation leaves it: the resource's replacement.
    bool writePatchedFont();
    // "Velmor_Backup\\Velmor-Information.json" as an installation writes it.
    bool writeInformationFile(const QString &dynamicDigest);

    // Every entry below the folder with its size, modification time and
    // content digest, to show that nothing was written.
    QStringList listing() const;

private:
    QTemporaryDir temporary;
    QString root;
    bool written = false;
};
