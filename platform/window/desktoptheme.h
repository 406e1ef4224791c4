#pragma once

#include <QObject>

#include <functional>

class QDBusVariant;

namespace Platform {

// Whether the desktop wants dark apps, and when that changes. On Windows the
// personalisation setting (changes arrive as native messages); elsewhere the
// freedesktop portal's color-scheme, or the palette where no portal answers.
class DesktopTheme final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DesktopTheme)

public:
    explicit DesktopTheme(QObject *parent = nullptr);

    bool appsUseDarkTheme() const;

    // Replaces the desktop's answer (tests); an empty function restores it.
    static void setDarkThemeQuery(std::function<bool()> query);

signals:
    void themeChanged();

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readPortalScheme();

    // The portal's color-scheme: 0 no preference, 1 dark, 2 light; -1 no portal.
    int portalScheme = -1;
};

} // namespace Platform
