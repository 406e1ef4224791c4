/*
 * Checks how JsonInfoClass writes and reads the information file that records versions and file
 * digests. Reading is driven by a table of contents, each with the status and values it must give;
 * saving is compared byte for byte with one expected text. That same text also serves as valid
 * input for reading, which ties the two directions together. The failures cover an absent file, a
 * directory, a missing folder and a full volume.
 */
#include "jsoninfoclass.h"

#include "filebytes.h"
#include "mounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QByteArray digest("0123456789abcdef0123456789abcdef");
const QString filler = QStringLiteral("a stand-in filler text of forty-six characters");

// The keys are sorted at both levels, so DYNAMIC comes before STATIC although fill() passes them
// the other way round. Indentation and the final line break count too.
const QByteArray savedText = "{\n"
                             "    \"Files\": {\n"
                             "        \"DYNAMIC\": \"0123456789abcdef0123456789abcdef\",\n"
                             "        \"STATIC\": \"a stand-in filler text of forty-six characters\"\n"
                             "    },\n"
                             "    \"Installer\": {\n"
                             "        \"GameName\": \"Duskmire\",\n"
                             "        \"Installer_version\": 1.4,\n"
                             "        \"Tarnabel_version\": 1.15\n"
                             "    }\n"
                             "}\n";

// Joins the pieces as raw bytes without checking them, so a row can put a value of the wrong type
// in either place. Files defaults to a single valid DYNAMIC entry.
QByteArray withInstaller(const QByteArray &installer, const QByteArray &files = "{\"DYNAMIC\": \"" + digest + "\"}")
{
    return "{\"Installer\": " + installer + ", \"Files\": " + files + "}";
}

const QByteArray fullInstaller("{\"Installer_version\": 1.4, \"Tarnabel_version\": 1.15, \"GameName\": \"Duskmire\"}");

} // namespace

class JsonInfoClassTest : public QObject
{
    Q_OBJECT

private slots:
    void readGivesStatus_data();
    void readGivesStatus();
    void readOfAMissingFileOrDirectoryIsStatus1();
    void saveWritesTheIndentedText();
    void laterValuesReplaceEarlierOnes();
    void saveOverALongerFileLeavesNoTail();
    void saveIntoAMissingFolderFails();
    void saveOnAFullVolumeFails();

private:
    QString writeInfo(const QByteArray &content);
    static void fill(JsonInfoClass &info);

    // Shared by the test functions, so those that save under a fixed name each use their own.
    QTemporaryDir dir;
};

QString JsonInfoClassTest::writeInfo(const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("Velmor-Information.json"));
    // An empty path reports a failed write, which the table test checks before it reads. Each call
    // writes to the same path, so a row must not count on what an earlier one left there.
    return writeBytes(path, content) ? path : QString();
}

void JsonInfoClassTest::fill(JsonInfoClass &info)
{
    info.setInstallerInfo(1.4, 1.15, QStringLiteral("Duskmire"));
    info.setFiles({ { QStringLiteral("STATIC"), filler }, { QStringLiteral("DYNAMIC"), QString::fromLatin1(digest) } });
}

void JsonInfoClassTest::readGivesStatus_data()
{
    QTest::addColumn<QByteArray>("content");
    // In this table 0 means the values were read, 2 means text that does not parse or lacks a
    // required key, and 3 means an array at the top. With 2 or 3 the versions stay 0 and the
    // entries empty, even where the content holds a usable value.
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("patchVersion");
    QTest::addColumn<double>("installerVersion");
    QTest::addColumn<QVector<QString>>("entries");

    const QVector<QString> none;
    const QVector<QString> stored { QString::fromLatin1(digest) };
    QTest::newRow("asSaved") << savedText << 0 << 1.15 << 1.4 << stored;
    QTest::newRow("empty") << QByteArray() << 2 << 0.0 << 0.0 << none;
    QTest::newRow("emptyArray") << QByteArray("[]") << 3 << 0.0 << 0.0 << none;
    // The object inside is valid, yet the array around it decides the status.
    QTest::newRow("arrayOfTheObject") << "[" + savedText + "]" << 3 << 0.0 << 0.0 << none;
    QTest::newRow("notJson") << QByteArray("Installer_version=1.4") << 2 << 0.0 << 0.0 << none;
    QTest::newRow("truncated") << savedText.left(savedText.size() / 2) << 2 << 0.0 << 0.0 << none;
    QTest::newRow("noInstallerVersion")
        << withInstaller("{\"Tarnabel_version\": 1.15}") << 2 << 0.0 << 0.0 << none;
    QTest::newRow("noFiles") << QByteArray("{\"Installer\": " + fullInstaller + "}") << 2 << 0.0 << 0.0 << none;
    QTest::newRow("installerNotObject") << withInstaller("[1.4, 1.15]") << 2 << 0.0 << 0.0 << none;
    QTest::newRow("lowerCaseTopKeys")
        << QByteArray("{\"installer\": " + fullInstaller + ", \"files\": {\"DYNAMIC\": \"" + digest + "\"}}")
        << 2 << 0.0 << 0.0 << none;
    // Key case matters, but the effect depends on the level. A wrongly cased top key gives status
    // 2, while here the entry is merely not found and the versions are still read.
    QTest::newRow("lowerCaseDynamic")
        << withInstaller(fullInstaller, "{\"dynamic\": \"" + digest + "\"}") << 0 << 1.15 << 1.4 << none;
    // Files has to be present but need not be an object; anything without a DYNAMIC key gives
    // status 0 and no entries.
    QTest::newRow("filesNotObject") << withInstaller(fullInstaller, "\"" + digest + "\"") << 0 << 1.15 << 1.4 << none;
    QTest::newRow("emptyFiles") << withInstaller(fullInstaller, "{}") << 0 << 1.15 << 1.4 << none;
    // Strings are not converted to numbers: both versions read as 0 while the status stays 0, so
    // the status alone does not show that versions were found. GameName is absent as well, which
    // does not change the status.
    QTest::newRow("versionsAsStrings")
        << withInstaller("{\"Installer_version\": \"1.4\", \"Tarnabel_version\": \"1.15\"}") << 0 << 0.0 << 0.0 << stored;
    // An entry of the wrong type still counts as one entry, with an empty text, and so differs
    // from having no entry.
    QTest::newRow("dynamicNotString")
        << withInstaller(fullInstaller, "{\"DYNAMIC\": 42}") << 0 << 1.15 << 1.4 << QVector<QString>({ QString() });
    // Puts 16 MiB of spaces before the valid text, which must not change the result.
    QTest::newRow("huge") << QByteArray(16 * 1024 * 1024, ' ') + savedText << 0 << 1.15 << 1.4 << stored;
    // Nesting this deep has to end in an ordinary parse error and not exhaust the stack.
    QTest::newRow("deeplyNested") << QByteArray(100000, '[') << 2 << 0.0 << 0.0 << none;
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4) << 2 << 0.0 << 0.0 << none;
}

void JsonInfoClassTest::readGivesStatus()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(double, patchVersion);
    QFETCH(double, installerVersion);
    QFETCH(QVector<QString>, entries);

    const QString path = writeInfo(content);
    QVERIFY(!path.isEmpty());
    JsonInfoClass info(path, nullptr);
    const JsonInfoResult result = info.read();
    QCOMPARE(result.status, status);
    QCOMPARE(result.patchVersion, patchVersion);
    QCOMPARE(result.installerVersion, installerVersion);
    QCOMPARE(result.dynamicEntries, entries);
}

void JsonInfoClassTest::readOfAMissingFileOrDirectoryIsStatus1()
{
    // Neither an absent file nor a directory can be read, and both must give status 1, apart from
    // the statuses for bad content.
    for (const QString &path : { dir.filePath(QStringLiteral("missing.json")), dir.path() }) {
        JsonInfoClass info(path, nullptr);
        const JsonInfoResult result = info.read();
        QCOMPARE(result.status, 1);
        QVERIFY(result.dynamicEntries.isEmpty());
    }
}

void JsonInfoClassTest::saveWritesTheIndentedText()
{
    const QString path = dir.filePath(QStringLiteral("saved.json"));
    JsonInfoClass info(path, nullptr);
    fill(info);
    QVERIFY(info.save());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), savedText);
}

void JsonInfoClassTest::laterValuesReplaceEarlierOnes()
{
    const QString path = dir.filePath(QStringLiteral("replaced.json"));
    JsonInfoClass info(path, nullptr);
    // None of these first values may show up in the saved text. OLD would survive if setFiles()
    // merged its entries instead of replacing the whole set.
    info.setInstallerInfo(9, 9, QStringLiteral("Other"));
    info.setFiles({ { QStringLiteral("OLD"), QStringLiteral("x") } });
    info.setInstallerInfo(1.4, 1.15, QStringLiteral("Duskmire"));
    // DYNAMIC appears twice within one call, and the later value must win.
    info.setFiles({ { QStringLiteral("DYNAMIC"), QStringLiteral("first") },
                    { QStringLiteral("STATIC"), filler },
                    { QStringLiteral("DYNAMIC"), QString::fromLatin1(digest) } });
    QVERIFY(info.save());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), savedText);
}

void JsonInfoClassTest::saveOverALongerFileLeavesNoTail()
{
    // The old file is 5000 bytes longer than the new text, so a save that did not truncate would
    // leave a run of x at the end.
    const QString path = writeInfo(savedText + QByteArray(5000, 'x'));
    JsonInfoClass info(path, nullptr);
    fill(info);
    QVERIFY(info.save());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), savedText);
}

void JsonInfoClassTest::saveIntoAMissingFolderFails()
{
    // The folder is not created beforehand, so this also fixes that save() does not create it.
    JsonInfoClass info(dir.filePath(QStringLiteral("Velmor_Backup/Velmor-Information.json")), nullptr);
    fill(info);
    QVERIFY(!info.save());
}

void JsonInfoClassTest::saveOnAFullVolumeFails()
{
    // Without root the test is skipped, not failed, and so is a run where the mount is refused.
    if (geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    const QString mountPoint = dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(mountPoint));
    Mounts mounts;
    // 64 << 10 is 65536 bytes, small enough to fill quickly.
    if (!mounts.tmpfs(mountPoint, 64 << 10))
        QSKIP("cannot mount a tmpfs here");
    // With no byte left free, save() has to notice that its data did not reach the volume and
    // return false.
    QVERIFY(leaveFreeBytes(mountPoint, 0));

    JsonInfoClass info(mountPoint + QStringLiteral("/Velmor-Information.json"), nullptr);
    fill(info);
    QVERIFY(!info.save());
}

QTEST_GUILESS_MAIN(JsonInfoClassTest)
#include "tst_jsoninfoclass.moc"
