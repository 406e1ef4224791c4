#include "installer.h"

// Filled in with the analysis display; until then the rows keep their spinners.

void Installer::startup_analyzer_callback(SAnalyzer level, int status)
{
    Q_UNUSED(level)
    Q_UNUSED(status)
}

QString Installer::status_icon_style(const QString &objectName, const QString &stem)
{
    return QStringLiteral("#%1 { background-image: url(:/png/images/png/%2.png); }").arg(objectName, stem);
}

void Installer::update_status_labels()
{
}
