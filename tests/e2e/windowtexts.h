#pragma once

#include <QString>
#include <QStringList>

// The hint that the warnings about unrecognised game files end with.
QString forceInstallHint();

// The elevation row's advice when the installer runs without elevation.
QString notElevatedAdvice();

// What the elevation row shows on the machine running the tests.
QString permissionPicture();
// The advice line about elevation that an unelevated run adds after the step's own lines.
QStringList permissionWarning();
QStringList permissionWarningIcon();
