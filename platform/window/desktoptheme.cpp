/*
 * Decides between dark and light from the query set by setDarkThemeQuery(), else from the system.
 * Off Windows the constructor subscribes to the portal's change signal and reads the first value;
 * later signals overwrite portalScheme and emit themeChanged(). appsUseDarkTheme() works there
 * from that stored value without a D-Bus call, and turns to the palette when the value names
 * neither scheme.
 */
#include "desktoptheme.h"

#include "nativewindow.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace Platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// The question is asked while the window is built; a portal that does not
// answer at once must not hold up the start.
constexpr int portalTimeoutMs = 250;
constexpr int prefersDark = 1;
constexpr int prefersLight = 2;

std::function<bool()> &darkThemeQuery()
{
    static std::function<bool()> query;
    return query;
}

// Read answers v(v(u)) on older portals, v(u) on newer ones.
int schemeFromVariant(QVariant value)
{
    // Unwraps however many layers there are, so v(v(1)) and v(1) both end as 1. A value that does
    // not convert to a number gives -1, the same as no portal.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const int scheme = value.toInt(&ok);
    return ok ? scheme : -1;
}

#ifndef Q_OS_WIN
bool paletteIsDark()
{
    // Lightness runs from 0 to 255: a window colour of #202020 (32) is dark, #f0f0f0 (240) is not.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
#endif

} // namespace

DesktopTheme::DesktopTheme(QObject *parent)
    : QObject(parent)
{
#ifndef Q_OS_WIN
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the first read, so a change that falls between the two is not missed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readPortalScheme();
#endif
}

bool DesktopTheme::appsUseDarkTheme() const
{
    if (darkThemeQuery())
        return darkThemeQuery()();
#ifdef Q_OS_WIN
    return windowsAppsUseDarkTheme();
#else
    if (portalScheme == prefersDark)
        return true;
    if (portalScheme == prefersLight)
        return false;
    // Reached for 0 (no preference), -1 (no portal) and any value other than 1 or 2.
    return paletteIsDark();
#endif
}

void DesktopTheme::setDarkThemeQuery(std::function<bool()> query)
{
    darkThemeQuery() = std::move(query);
}

void DesktopTheme::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal is sent for other settings too, which must neither overwrite portalScheme nor
    // emit themeChanged().
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    portalScheme = schemeFromVariant(value.variant());
    emit themeChanged();
}

void DesktopTheme::readPortalScheme()
{
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    // An error or a timeout leaves portalScheme as it was, -1 at construction, so the palette
    // decides until a signal brings a value.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(read, QDBus::Block, portalTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        portalScheme = schemeFromVariant(reply.arguments().constFirst());
}

} // namespace Platform
