#pragma once

#include <QMetaType>

// The kind of a worker's log line; the workers emit only 0 and 2.
enum LoggerState : qint8 {
    LogSuccess = 0,
    LogError = 2,
};

Q_DECLARE_METATYPE(LoggerState)
