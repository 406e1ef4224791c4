#pragma once

#include "connectivity.h"

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVector>

// The six analysis steps, in the order they run.
enum SAnalyzer : qint8 {
    GameExist = 0,
    SupportGame = 1,
    DetectOperation = 2,
    RequiredSpace = 3,
    InstallerPermission = 4,
    InstallerUpdate = 5,
};

enum FileCheckCode : int {
    CheckSkipped = -2,
    CheckUnreadable = -1,
    AllUnpatched = 0,
    AllPatched = 1,
    AllUnknown = 2,
    UnpatchedAndUnknown = 3,
    PartlyPatched = 4,
};

enum ExeCheckCode : int {
    ExeMissing = 0,
    ExeUnknown = 1,
    ExeSupported = 2,
};


enum FileState : qint8 {
    FileUnpatched = 0,
    FilePatched = 1,
    FileUnknown = 2,
};

// Outcomes of the game-build step that stand in its upper 16 bits.
enum SupportOutcome : int {
    SupportSkipped = 10,
    SupportUnreadable = 11,
};

// The game-build status: the file check's outcome in the upper 16 bits, the
// executable check in the lower 16. Built by the analysis, read by the window.
constexpr int supportStatus(int outcome, int exeCheck) { return (outcome << 16) | exeCheck; }
constexpr int supportOutcome(int status) { return status >> 16; }
constexpr int supportExeCheck(int status) { return status & 0xffff; }

// The free space an installation needs.
constexpr qint64 requiredFreeBytes = 30000000;

struct FileCheckResult
{
    int code;
    QVector<QPair<qint8, int>> files;
};

struct BackupInfo
{
    bool hasDigests;
    QVector<QString> dynamicDigests;
};

Q_DECLARE_METATYPE(SAnalyzer)
