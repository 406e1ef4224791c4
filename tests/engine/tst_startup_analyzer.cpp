#include "startup_analyzer.h"

#include "currentdirectory.h"
#include "demogamefolder.h"
#include "filebytes.h"
#include "filefunctions.h"
#include "gameconstants.h"
#include "mounts.h"
#include "networklist.h"
#include "pause.h"

#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <stdexcept>

#include <unistd.h>

namespace {

// What the fake network list manager does; every call is counted so that a
// test can see the session balanced.
struct NetworkScript
{
    bool initializes = true;
    bool creates = true;
    bool answers = true;
    bool connected = false;
    bool givesBits = true;
    unsigned bits = 0;
    bool throwsOnQuery = false;
    int uninitialized = 0;
    int released = 0;
};

class FakeNetworkList final : public Platform::NetworkList
{
public:
    explicit FakeNetworkList(NetworkScript &script)
        : script(script)
    {
    }

    bool initialize() override { return script.initializes; }
    void uninitialize() override { ++script.uninitialized; }
    bool create() override { return script.creates; }
    bool isConnectedToInternet(bool &connected) override
    {
        if (script.throwsOnQuery)
            throw std::runtime_error("network list manager failed");
        connected = script.connected;
        return script.answers;
    }
    bool connectivity(unsigned &bits) override
    {
        bits = script.bits;
        return script.givesBits;
    }
    void release() override { ++script.released; }

private:
    NetworkScript &script;
};

enum Fixture {
    NoGameFiles,
    FontMissing,
    TextMissing,
    FontIsDirectory,
    TextIsDirectory,
    Unpatched,
    UnknownExecutable,
    ExecutableIsDirectory,
    ExecutableMissing,
    Patched,
    PatchedWithoutInformation,
    PatchedWithForgedInformation,
    PatchedWithUpperCaseDigest,
    FontUnknown,
    FontUnknownTextStored,
};

const QString font = QStringLiteral("FONT\\ENGLISH.DPC");
const QString text = QStringLiteral("TRTEXT\\tt01.pc");

bool prepare(DemoGameFolder &game, Fixture fixture)
{
    const QString textDigest = fileMd5(game.filePath(text));
    switch (fixture) {
    case NoGameFiles:
        return game.removeFile(font) && game.removeFile(text);
    case FontMissing:
        return game.removeFile(font);
    case TextMissing:
        return game.removeFile(text);
    case FontIsDirectory:
        return game.removeFile(font) && QDir().mkpath(game.filePath(font));
    case TextIsDirectory:
        return game.removeFile(text) && QDir().mkpath(game.filePath(text));
    case Unpatched:
        return true;
    case UnknownExecutable:
        return game.writeFile(gameExeName, QByteArray("MZ not the game"));
    case ExecutableIsDirectory:
        return game.removeFile(gameExeName) && QDir().mkpath(game.filePath(gameExeName));
    case ExecutableMissing:
        return game.removeFile(gameExeName);
    case Patched:
        return game.writePatchedFont() && game.writeInformationFile(textDigest);
    case PatchedWithoutInformation:
        return game.writePatchedFont();
    case PatchedWithForgedInformation:
        return game.writePatchedFont() && game.writeInformationFile(textDigest)
               && game.writeFile(QStringLiteral("Velmor_Backup\\Velmor-Information.json"), "{\"Files\": [");
    case PatchedWithUpperCaseDigest:
        return game.writePatchedFont() && game.writeInformationFile(textDigest.toUpper());
    case FontUnknown:
        return game.writeFile(font, QByteArray(5400576, 'u'));
    case FontUnknownTextStored:
        return game.writeFile(font, QByteArray(5400576, 'u')) && game.writeInformationFile(textDigest);
    }
    return false;
}

// The executable's existence is tested in the current directory, its digest
// taken in the game folder. A folder other than the current directory is not
// read at all: the game files are looked for in the current directory.
enum Current {
    CurrentIsGame,
    CurrentIsEmpty,
    CurrentHasOtherExe,
};

} // namespace

class StartupAnalyzerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reportsEachStepInOrder_data();
    void reportsEachStepInOrder();
    void freeSpaceStatus_data();
    void freeSpaceStatus();
    void smallVolumeLacksRoom_data();
    void smallVolumeLacksRoom();
    void readOnlyVolumeIsUnusable();
    void connectivity_data();
    void connectivity();
    void factoryFailures_data();
    void factoryFailures();
    void runsInAWorkerThreadWithQueuedSignals();

private:
    QStringList run(const QString &folder);

    QStringList events;
    bool exactSpace = false;
    NetworkScript network;
    QTemporaryDir scratch;
    QString otherExeFolder;
};

void StartupAnalyzerTest::initTestCase()
{
    qRegisterMetaType<SAnalyzer>("SAnalyzer");
    qRegisterMetaType<QVector<QPair<qint8, int>>>("QVector<QPair<qint8,int>>");
    QVERIFY(scratch.isValid());
    otherExeFolder = scratch.filePath(QStringLiteral("other-exe"));
    QVERIFY(writeBytes(QDir(otherExeFolder).filePath(gameExeName), QByteArray("MZ not the game")));
}

void StartupAnalyzerTest::init()
{
    events.clear();
    exactSpace = false;
    network = NetworkScript();
    network.connected = true;
    Platform::setPauseHook([this](int milliseconds) { events << QStringLiteral("pause %1").arg(milliseconds); });
    Platform::setNetworkListFactory([this] { return std::make_unique<FakeNetworkList>(network); });
}

void StartupAnalyzerTest::cleanup()
{
    Platform::setPauseHook({});
    Platform::setNetworkListFactory({});
}

// Every signal and pause in the order they happen. Unless exactSpace, the
// free-space status is given as usable or not: the temporary volume's varies.
QStringList StartupAnalyzerTest::run(const QString &folder)
{
    Startup_Analyzer analyzer(folder);
    connect(&analyzer, &Startup_Analyzer::sendSignal, this, [this](SAnalyzer level, int status) {
        if (level == RequiredSpace && !exactSpace)
            events << QStringLiteral("%1 %2").arg(level).arg(status == -1 ? QStringLiteral("unusable") : QStringLiteral("usable"));
        else
            events << QStringLiteral("%1 %2").arg(level).arg(status);
    });
    connect(&analyzer, &Startup_Analyzer::sendIndexes, this, [this](QVector<QPair<qint8, int>> send) {
        QStringList pairs;
        for (const auto &pair : send)
            pairs << QStringLiteral("%1,%2").arg(pair.first).arg(pair.second);
        events << QStringLiteral("indexes ") + pairs.join(QLatin1Char(' '));
    });
    connect(&analyzer, &Startup_Analyzer::finished, this, [this] { events << QStringLiteral("finished"); });
    analyzer.startAnalyze();
    return events;
}

void StartupAnalyzerTest::reportsEachStepInOrder_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("middle");

    const QStringList skipped { "0 0", "pause 1000", "1 655360", "2 -2" };
    auto present = [](const QString &indexes, int buildStatus, int operation) {
        return QStringList { "0 1", "pause 1000", "indexes " + indexes, QStringLiteral("1 %1").arg(buildStatus),
                             "pause 1000", QStringLiteral("2 %1").arg(operation), "pause 1000" };
    };
    const QStringList unreadable { "0 1", "pause 1000", "1 720896", "pause 1000", "2 -1", "pause 1000" };

    QTest::newRow("noGameFiles") << 0 << int(NoGameFiles) << int(CurrentIsGame) << skipped;
    QTest::newRow("fontMissing") << 0 << int(FontMissing) << int(CurrentIsGame) << skipped;
    QTest::newRow("textMissing") << 1 << int(TextMissing) << int(CurrentIsGame) << skipped;
    QTest::newRow("fontIsDirectory") << 0 << int(FontIsDirectory) << int(CurrentIsGame) << unreadable;
    QTest::newRow("textIsDirectory") << 0 << int(TextIsDirectory) << int(CurrentIsGame) << unreadable;
    QTest::newRow("build0Supported") << 0 << int(Unpatched) << int(CurrentIsGame) << present("0,0 0,0", 2, 0);
    QTest::newRow("build1Supported") << 1 << int(Unpatched) << int(CurrentIsGame) << present("0,1 0,0", 2, 0);
    QTest::newRow("folderIsNotTheEmptyCurrentDirectory") << 1 << int(Unpatched) << int(CurrentIsEmpty) << skipped;
    QTest::newRow("folderIsNotTheCurrentDirectoryWithAnExe")
        << 0 << int(Unpatched) << int(CurrentHasOtherExe) << skipped;
    QTest::newRow("exeOnlyInCurrentDirectory")
        << 0 << int(ExecutableMissing) << int(CurrentHasOtherExe) << skipped;
    QTest::newRow("build0UnknownExe") << 0 << int(UnknownExecutable) << int(CurrentIsGame) << present("0,0 0,0", 1, 0);
    QTest::newRow("build0ExeIsDirectory") << 0 << int(ExecutableIsDirectory) << int(CurrentIsGame) << present("0,0 0,0", 1, 0);
    QTest::newRow("patched") << 1 << int(Patched) << int(CurrentIsGame) << present("1,0 1,0", (1 << 16) | 2, 1);
    QTest::newRow("patchedWithoutInformation")
        << 0 << int(PatchedWithoutInformation) << int(CurrentIsGame) << present("1,0 0,0", (4 << 16) | 2, 4);
    QTest::newRow("patchedWithForgedInformation")
        << 0 << int(PatchedWithForgedInformation) << int(CurrentIsGame) << present("1,0 0,0", (4 << 16) | 2, 4);
    QTest::newRow("patchedWithUpperCaseDigest")
        << 0 << int(PatchedWithUpperCaseDigest) << int(CurrentIsGame) << present("1,0 0,0", (4 << 16) | 2, 4);
    QTest::newRow("fontUnknown") << 0 << int(FontUnknown) << int(CurrentIsGame) << present("2,0 0,0", (3 << 16) | 2, 3);
    QTest::newRow("fontUnknownTextStored")
        << 0 << int(FontUnknownTextStored) << int(CurrentIsGame) << present("2,0 1,0", (4 << 16) | 2, 4);
}

void StartupAnalyzerTest::reportsEachStepInOrder()
{
    QFETCH(int, build);
    QFETCH(int, fixture);
    QFETCH(int, current);
    QFETCH(QStringList, middle);

    DemoGameFolder game(build, build);
    QVERIFY(game.isValid());
    QVERIFY(prepare(game, Fixture(fixture)));
    const QStringList before = game.listing();

    const QString currentPath = current == CurrentIsGame ? game.path()
                                : current == CurrentIsEmpty ? scratch.path() : otherExeFolder;
    const CurrentDirectory currentDirectory(currentPath);
    QVERIFY(currentDirectory.isValid());
    const QStringList expected = middle
                                 + QStringList { "3 usable", "pause 1000",
                                                 QStringLiteral("4 %1").arg(geteuid() == 0 ? 1 : 0), "pause 1000",
                                                 "5 0", "pause 1000", "finished" };
    QCOMPARE(run(game.path()), expected);
    QCOMPARE(game.listing(), before);
}

void StartupAnalyzerTest::freeSpaceStatus_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("status");
    QTest::newRow("exactlyEnough") << qint64(30000000) << 0;
    QTest::newRow("plenty") << qint64(5000000000000) << 0;
    QTest::newRow("oneByteShort") << qint64(29999999) << -29;
    QTest::newRow("fiveAndAHalf") << qint64(5500000) << -5;
    QTest::newRow("twoMegabytes") << qint64(2000000) << -2;
    QTest::newRow("belowTwoMegabytes") << qint64(1999999) << -2;
    QTest::newRow("oneAndAHalf") << qint64(1500000) << -2;
    QTest::newRow("belowOneMegabyte") << qint64(999999) << -2;
    QTest::newRow("nothing") << qint64(0) << -2;
}

void StartupAnalyzerTest::freeSpaceStatus()
{
    QFETCH(qint64, bytes);
    QFETCH(int, status);
    QCOMPARE(Startup_Analyzer::freeSpaceStatus(bytes), status);
}

void StartupAnalyzerTest::smallVolumeLacksRoom_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("status");
    QTest::newRow("64k") << qint64(64 << 10) << false << -2;
    QTest::newRow("full") << qint64(64 << 10) << true << -2;
    QTest::newRow("8m") << qint64(8 << 20) << false << -8;
    QTest::newRow("29000000") << qint64(29000000) << false << -29;
    QTest::newRow("30000000") << qint64(30000000) << false << 0;
}

// Space through a real volume: tmpfs rounds its size up to whole pages.
void StartupAnalyzerTest::smallVolumeLacksRoom()
{
    QFETCH(qint64, size);
    QFETCH(bool, full);
    QFETCH(int, status);
    const QString target = scratch.filePath(QStringLiteral("small-%1-%2").arg(size).arg(full));
    QVERIFY(QDir().mkpath(target));
    if (geteuid() != 0)
        QSKIP("mounting needs root");
    Mounts mounts;
    if (!mounts.tmpfs(target, size))
        QSKIP("mounting a small tmpfs failed here");
    if (full)
        QVERIFY(leaveFreeBytes(target, 0));
    exactSpace = true;
    QVERIFY(run(target).contains(QStringLiteral("3 %1").arg(status)));
}

void StartupAnalyzerTest::readOnlyVolumeIsUnusable()
{
    DemoGameFolder game(1, 1);
    QVERIFY(game.isValid());
    const QString target = scratch.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkpath(target));
    if (geteuid() != 0)
        QSKIP("mounting needs root");
    Mounts mounts;
    if (!mounts.bindReadOnly(game.path(), target))
        QSKIP("a read-only bind mount failed here");
    QVERIFY(QStorageInfo(target).isReadOnly());

    const CurrentDirectory current(target);
    const QStringList result = run(target);
    QVERIFY(result.contains(QStringLiteral("3 unusable")));
    QVERIFY(result.contains(QStringLiteral("indexes 0,1 0,0")));
    QVERIFY(result.contains(QStringLiteral("1 2")));
}

void StartupAnalyzerTest::connectivity_data()
{
    QTest::addColumn<bool>("initializes");
    QTest::addColumn<bool>("creates");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("givesBits");
    QTest::addColumn<unsigned>("bits");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<int>("status");

    QTest::newRow("internet") << true << true << true << true << true << 0x40u << false << 0;
    QTest::newRow("internetIgnoresLocalBits") << true << true << true << true << true << 0x330u << false << 0;
    QTest::newRow("ipv4LocalNetwork") << true << true << true << false << true << 0x20u << false << 2;
    QTest::newRow("ipv6Subnet") << true << true << true << false << true << 0x100u << false << 2;
    QTest::newRow("noTrafficOnly") << true << true << true << false << true << 0x3u << false << 1;
    QTest::newRow("notConnected") << true << true << true << false << true << 0u << false << 1;
    QTest::newRow("bitsUnavailable") << true << true << true << false << false << 0x20u << false << 1;
    QTest::newRow("askFailedLocalBits") << true << true << false << false << true << 0x200u << false << 2;
    QTest::newRow("askFailed") << true << true << false << false << true << 0u << false << 3;
    QTest::newRow("askFailedButConnected") << true << true << false << true << true << 0x20u << false << 3;
    QTest::newRow("cannotCreate") << true << false << true << true << true << 0x40u << false << 3;
    QTest::newRow("cannotInitialize") << false << true << true << true << true << 0x40u << false << 3;
    QTest::newRow("throws") << true << true << true << true << true << 0x40u << true << 3;
}

void StartupAnalyzerTest::connectivity()
{
    QFETCH(bool, initializes);
    QFETCH(bool, creates);
    QFETCH(bool, answers);
    QFETCH(bool, connected);
    QFETCH(bool, givesBits);
    QFETCH(unsigned, bits);
    QFETCH(bool, throws);
    QFETCH(int, status);
    network = { initializes, creates, answers, connected, givesBits, bits, throws, 0, 0 };

    const QStringList result = run(scratch.path());
    QCOMPARE(result.mid(result.size() - 3), QStringList({ QStringLiteral("5 %1").arg(status), "pause 1000", "finished" }));
    QCOMPARE(network.uninitialized, initializes ? 1 : 0);
    QCOMPARE(network.released, initializes && creates ? 1 : 0);
}

void StartupAnalyzerTest::factoryFailures_data()
{
    QTest::addColumn<bool>("throws");
    QTest::newRow("noManager") << false;
    QTest::newRow("factoryThrows") << true;
}

void StartupAnalyzerTest::factoryFailures()
{
    QFETCH(bool, throws);
    Platform::setNetworkListFactory([throws]() -> std::unique_ptr<Platform::NetworkList> {
        if (throws)
            throw std::runtime_error("no COM here");
        return nullptr;
    });
    const QStringList result = run(scratch.path());
    QCOMPARE(result.mid(result.size() - 3), QStringList({ "5 3", "pause 1000", "finished" }));
}

// As the window runs it: moved to a thread, started by started, quitting on finished.
void StartupAnalyzerTest::runsInAWorkerThreadWithQueuedSignals()
{
    DemoGameFolder game(0, 4);
    QVERIFY(game.isValid());
    const CurrentDirectory current(game.path());
    Platform::setPauseHook([](int) {});

    QThread thread;
    auto *analyzer = new Startup_Analyzer(QDir::currentPath());
    analyzer->moveToThread(&thread);
    connect(&thread, &QThread::started, analyzer, &Startup_Analyzer::startAnalyze);
    connect(analyzer, &Startup_Analyzer::finished, &thread, &QThread::quit);
    connect(&thread, &QThread::finished, analyzer, &QObject::deleteLater);
    QSignalSpy levels(analyzer, &Startup_Analyzer::sendSignal);
    QSignalSpy indexes(analyzer, &Startup_Analyzer::sendIndexes);
    QSignalSpy done(analyzer, &Startup_Analyzer::finished);
    QSignalSpy destroyed(analyzer, &QObject::destroyed);
    // What a receiver in the GUI thread gets, in the order it gets it.
    QStringList delivered;
    bool allInGuiThread = true;
    auto note = [&](const QString &event) {
        allInGuiThread = allInGuiThread && QThread::currentThread() == this->thread();
        delivered << event;
    };
    connect(analyzer, &Startup_Analyzer::sendSignal, this, [&](SAnalyzer level) { note(QString::number(level)); });
    connect(analyzer, &Startup_Analyzer::sendIndexes, this, [&] { note(QStringLiteral("indexes")); });
    connect(analyzer, &Startup_Analyzer::finished, this, [&] { note(QStringLiteral("finished")); });
    thread.start();
    QVERIFY(destroyed.wait(20000));
    QVERIFY(thread.wait(5000));
    QTRY_COMPARE(delivered, QStringList({ "0", "indexes", "1", "2", "3", "4", "5", "finished" }));
    QVERIFY(allInGuiThread);

    QCOMPARE(levels.size(), 6);
    for (int i = 0; i < levels.size(); ++i)
        QCOMPARE(levels.at(i).at(0).value<SAnalyzer>(), SAnalyzer(i));
    QCOMPARE(levels.at(SupportGame).at(1).toInt(), 2);
    QCOMPARE(indexes.size(), 1);
    using FileStates = QVector<QPair<qint8, int>>;
    const FileStates unpatched { { qint8(FileUnpatched), 0 }, { qint8(FileUnpatched), 0 } };
    QCOMPARE(indexes.first().first().value<FileStates>(), unpatched);
    QCOMPARE(done.size(), 1);
}

QTEST_GUILESS_MAIN(StartupAnalyzerTest)
#include "tst_startup_analyzer.moc"
