/*
 * Calls DesktopTheme's onSettingChanged slot by hand and checks the themeChanged signal and the
 * dark or light answer that follow. deliver() takes the place of the bus, so everything happens in
 * one thread and needs no waiting. The query hook is set through a static function and outlives a
 * single theme object, so cleanup() clears it after each test.
 */
#include "desktoptheme.h"

#include <QDBusVariant>
#include <QSignalSpy>
#include <QtTest>

// The desktop's colour-scheme change, as the portal's SettingChanged signal
// delivers it, without needing a session bus.
class DesktopThemeTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void portalSchemeDecidesDarkMode_data();
    void portalSchemeDecidesDarkMode();
    void otherSettingsAreNoThemeChange();
    void queryHookOverridesDesktop();

private:
    static void deliver(Platform::DesktopTheme &theme, const QString &group, const QString &key,
                        const QVariant &value);
};

void DesktopThemeTest::cleanup()
{
    Platform::DesktopTheme::setDarkThemeQuery({});
}

void DesktopThemeTest::deliver(Platform::DesktopTheme &theme, const QString &group, const QString &key,
                               const QVariant &value)
{
    // The slot is called by its name; invokeMethod returns false when no slot has this name and
    // these argument types.
    QVERIFY(QMetaObject::invokeMethod(&theme, "onSettingChanged", Q_ARG(QString, group), Q_ARG(QString, key),
                                      Q_ARG(QDBusVariant, QDBusVariant(value))));
}

void DesktopThemeTest::portalSchemeDecidesDarkMode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefersDark") << QVariant(1u) << true;
    QTest::newRow("prefersLight") << QVariant(2u) << false;
    // deliver() wraps the value once more, so the slot gets a variant within a variant around the
    // 1.
    QTest::newRow("nestedDark") << QVariant::fromValue(QDBusVariant(QVariant(1u))) << true;
}

void DesktopThemeTest::portalSchemeDecidesDarkMode()
{
    QFETCH(QVariant, value);
    QFETCH(bool, dark);
    Platform::DesktopTheme theme;
    QSignalSpy changed(&theme, &Platform::DesktopTheme::themeChanged);
    deliver(theme, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(theme.appsUseDarkTheme(), dark);
}

void DesktopThemeTest::otherSettingsAreNoThemeChange()
{
    Platform::DesktopTheme theme;
    QSignalSpy changed(&theme, &Platform::DesktopTheme::themeChanged);
    // Each call differs from the colour-scheme setting in one part only: the first in the key, the
    // second in the group.
    deliver(theme, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), QVariant(1u));
    deliver(theme, QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), QVariant(1u));
    QCOMPARE(changed.count(), 0);
}

void DesktopThemeTest::queryHookOverridesDesktop()
{
    Platform::DesktopTheme theme;
    deliver(theme, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QVariant(2u));
    Platform::DesktopTheme::setDarkThemeQuery([] { return true; });
    QVERIFY(theme.appsUseDarkTheme());
    // Without the hook, the 2 delivered before it was set has to count again.
    Platform::DesktopTheme::setDarkThemeQuery({});
    QVERIFY(!theme.appsUseDarkTheme());
}

QTEST_MAIN(DesktopThemeTest)
#include "tst_desktoptheme.moc"
