/*
 * Checks that DesktopTheme takes its dark or light answer from the settings portal, and from the
 * palette while no portal is on the bus. The test slots depend on their order: the first needs the
 * bus without the service, the second starts FakePortal in portalThread, and the third reuses that
 * object. The fake answers Read calls and sends SettingChanged over its own bus connection, while
 * the test's thread makes the calls and waits for the signals.
 */
#include "desktoptheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A stand-in for the desktop portal's settings, on a connection of its own
// and in a thread of its own, so that a blocking call from the test's thread
// is answered.
class FakePortal final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Written by the test's thread and read by Read() in the portal's thread, hence atomic.
    std::atomic<uint> scheme {0};

public slots:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        // Older portals wrap the value twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme.load()))));
    }

    void publish()
    {
        // The object is registered before the service name, so whoever sees the name on the bus
        // also finds the object.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
        bus.registerService(portalService);
    }

    void announce(uint value)
    {
        // Stored before the signal goes out, so a Read() made in answer to it already gets the new
        // value.
        scheme = value;
        QDBusMessage changed = QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                          QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(QVariant(value)));
        QDBusConnection(QStringLiteral("portal")).send(changed);
    }
};

} // namespace

// Runs on a private session bus (dbus-run-session); skips without one.
class DesktopPortalTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutPortalThePaletteDecides();
    void portalAnswerDecidesDarkMode();
    void portalChangeReachesTheWindowSide();
    void cleanupTestCase();

private:
    QThread portalThread;
    FakePortal *portal = nullptr;
};

void DesktopPortalTest::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus; run under dbus-run-session");
}

void DesktopPortalTest::withoutPortalThePaletteDecides()
{
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(portalService));
    Platform::DesktopTheme theme;
    QCOMPARE(theme.appsUseDarkTheme(), QGuiApplication::palette().color(QPalette::Window).lightness() < 128);
}

void DesktopPortalTest::portalAnswerDecidesDarkMode()
{
    portal = new FakePortal;
    portal->moveToThread(&portalThread);
    connect(&portalThread, &QThread::finished, portal, &QObject::deleteLater);
    portalThread.start();
    // Blocks until publish() has returned. This needs portalThread to be running already, as
    // otherwise nothing would take the queued call.
    QMetaObject::invokeMethod(portal, &FakePortal::publish, Qt::BlockingQueuedConnection);
    QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(portalService));

    portal->scheme = 1;
    QVERIFY(Platform::DesktopTheme().appsUseDarkTheme());
    portal->scheme = 2;
    QVERIFY(!Platform::DesktopTheme().appsUseDarkTheme());
}

void DesktopPortalTest::portalChangeReachesTheWindowSide()
{
    // Null when portalAnswerDecidesDarkMode() has not run, for example when this test is run
    // alone.
    QVERIFY(portal);
    portal->scheme = 2;
    Platform::DesktopTheme theme;
    QVERIFY(!theme.appsUseDarkTheme());
    QSignalSpy changed(&theme, &Platform::DesktopTheme::themeChanged);
    QMetaObject::invokeMethod(portal, [this] { portal->announce(1); });
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.count(), 1);
    QVERIFY(theme.appsUseDarkTheme());
}

void DesktopPortalTest::cleanupTestCase()
{
    // A running QThread must not be destroyed, so the thread is ended and waited for before the
    // members go.
    portalThread.quit();
    portalThread.wait();
}

QTEST_MAIN(DesktopPortalTest)
#include "tst_desktopportal.moc"
